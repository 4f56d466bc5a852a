#pragma once

// The mean, the 99th percentile and the largest of a series of frame times.
#include <algorithm>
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

} // namespace bench
