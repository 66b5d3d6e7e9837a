#include "jobs/job_pool.h"

#include "imageio/usable_cores.h"

#include <QThreadPool>

#include <algorithm>

QThreadPool& JobPool()
{
    // Made on first use, and at the program's exit destroyed once its work has returned.
    static QThreadPool pool;
    static const bool sized = [] {
        pool.setMaxThreadCount(1);
        return true;
    }();
    Q_UNUSED(sized);
    return pool;
}

QThreadPool& PreviewTilePool()
{
    static QThreadPool pool;
    static const bool sized = [] {
        pool.setMaxThreadCount(std::clamp(UsableCores(), 1, 4));
        return true;
    }();
    Q_UNUSED(sized);
    return pool;
}
