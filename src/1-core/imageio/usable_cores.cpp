#include "imageio/usable_cores.h"

#include <QThread>

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

int UsableCores()
{
#ifdef __linux__
    // A process held to some of the machine's cores (taskset, a container's CPU set) would
    // otherwise start a thread for every core it cannot use, each holding its picture's memory
    // while it waits for one.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return CPU_COUNT(&allowed);
#endif
    return std::max(1, QThread::idealThreadCount());
}
