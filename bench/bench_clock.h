#pragma once
// Clocks and the median for the benchmark programs.

#include <algorithm>
#include <ctime>
#include <vector>

namespace bench {

inline double ClockMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Processor time of the whole process, every thread: unlike wall time, hardly moved by other
// programs on the machine. Only one thing runs at a time in a benchmark, so it is that thing's.
inline double ProcessSeconds() { return ClockMs(CLOCK_PROCESS_CPUTIME_ID) / 1e3; }
inline double ThreadMs() { return ClockMs(CLOCK_THREAD_CPUTIME_ID); }
inline double WallMs() { return ClockMs(CLOCK_MONOTONIC); }

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace bench
