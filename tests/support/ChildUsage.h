#pragma once

#include <functional>

namespace engine::testing {

// What some work cost when run in a child process of its own, so that a test can bound the
// memory and time a loader spends on hostile data without that cost landing in the test.
struct ChildUsage {
    bool finished = false;   // the work returned and the child exited normally
    long peakKilobytes = 0;  // the child's peak resident memory
    long baseKilobytes = 0;  // this process's peak before the child started (the child begins as a copy)
    double cpuSeconds = 0.0; // user and system time of the child

    long grownKilobytes() const { return peakKilobytes > baseKilobytes ? peakKilobytes - baseKilobytes : 0; }
};

ChildUsage runInChild(const std::function<void()>& work);

} // namespace engine::testing
