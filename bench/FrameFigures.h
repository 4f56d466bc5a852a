#pragma once

// Frame times and their figures: the mean, the 99th percentile and the largest of a series,
// printed as columns of a minute-by-minute table, and the growth from the first minute to the
// last.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

struct FrameFigures {
    double mean = 0.0;
    double p99 = 0.0;
    double max = 0.0;
};

inline FrameFigures frameFiguresOf(std::vector<double> samples)
{
    FrameFigures f;
    if (samples.empty()) return f;
    double sum = 0.0;
    for (double s : samples)
        sum += s;
    f.mean = sum / static_cast<double>(samples.size());
    std::sort(samples.begin(), samples.end());
    f.p99 = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
    f.max = samples.back();
    return f;
}

// The CPU time this thread has used, in microseconds: on a shared machine the wall clock
// mostly measures the wait for a core.
inline double threadCpuMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
}

// The three columns of a series called `name` in a minute's row.
inline void printFiguresHeader(const char* name)
{
    std::printf(" %9s %5s p99 %5s max", name, name, name);
}

inline void printFigures(const FrameFigures& f)
{
    std::printf(" %9.1f %9.1f %9.1f", f.mean, f.p99, f.max);
}

// The last minute's figures against the first's.
inline void printGrowth(const char* name, int minutes, const FrameFigures& first, const FrameFigures& last)
{
    if (first.mean <= 0.0) return;
    std::printf("%s growth, minute %d / minute 1: mean %.2fx, p99 %.2fx\n", name, minutes,
                last.mean / first.mean, first.p99 > 0.0 ? last.p99 / first.p99 : 0.0);
}

} // namespace bench
