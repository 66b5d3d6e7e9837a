#include "jobs/thread_pools.h"

#include "loading/load_limits.h"
#include "pipeline/worker_threads.h"

#include <QThreadPool>

namespace {

// Made on first use, and at the program's exit destroyed once its work has returned.
struct Pool {
    explicit Pool(int threads) { pool.setMaxThreadCount(threads); }
    QThreadPool pool;
};

}  // namespace

QThreadPool& JobPool()
{
    static Pool job(1);
    return job.pool;
}

QThreadPool& ReadingPool()
{
    static Pool reading(WorkerThreads::CountFor(kMaxZoneLoadsAtOnce));
    return reading.pool;
}
