/*
 * Forks, runs the work in the child and reads that one child's resource usage when it is reaped; a
 * failed fork or wait leaves `finished` false.
 */
#include "tests/support/ChildUsage.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine::testing {

ChildUsage runInChild(const std::function<void()>& work)
{
    ChildUsage result;
    rusage own{};
    getrusage(RUSAGE_SELF, &own);
    result.baseKilobytes = own.ru_maxrss;
    pid_t child = fork();
    if (child < 0) return result;
    if (child == 0) {
        work();
        // _exit skips the exit handlers and buffered output copied from the parent, which would
        // otherwise run or appear twice.
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return result;
    result.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.peakKilobytes = usage.ru_maxrss;
    result.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return result;
}

} // namespace engine::testing
