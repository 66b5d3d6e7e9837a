#include "loading/reading_pool.h"

#include "imageio/worker_threads.h"
#include "loading/load_limits.h"

#include <QThreadPool>

QThreadPool& ReadingPool()
{
    // Made on first use, and at the program's exit destroyed once its work has returned.
    static QThreadPool pool;
    static const bool sized = [] {
        pool.setMaxThreadCount(WorkerThreads::CountFor(kMaxZoneLoadsAtOnce));
        return true;
    }();
    Q_UNUSED(sized);
    return pool;
}
