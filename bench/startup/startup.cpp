// Time to the first frame: `hoplark --headless --frames 1` against a minimal SDL2 + OpenGL ES 2
// program that opens an offscreen window and draws one texture (minimal_window, built with
// this benchmark), started one after the other in turns so that the machine's load falls on
// both alike. Each side's figure is the median over the runs of wall-clock time and of CPU
// time (user and system, threads included). The last line gives the ratios.
//
//   bench_startup [runs]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Times {
    double wall = 0.0;
    double cpu = 0.0;
};

double seconds(const timeval& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

// Runs the program to its end with its output thrown away; false when it fails.
bool timeRun(const std::vector<const char*>& command, Times& times)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> argv;
        for (const char* part : command)
            argv.push_back(const_cast<char*>(part));
        argv.push_back(nullptr);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return false;
    times.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    times.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::vector<const char*> game = {HOPLARK_PROGRAM, "--headless", "--frames", "1"};
    const std::vector<const char*> minimal = {MINIMAL_WINDOW_PROGRAM};
    std::vector<double> gameWall, gameCpu, minimalWall, minimalCpu;
    for (int i = 0; i < runs; ++i) {
        Times g, m;
        if (!timeRun(game, g)) {
            std::fprintf(stderr, "bench_startup: %s failed\n", HOPLARK_PROGRAM);
            return 1;
        }
        if (!timeRun(minimal, m)) {
            std::fprintf(stderr, "bench_startup: %s failed\n", MINIMAL_WINDOW_PROGRAM);
            return 1;
        }
        gameWall.push_back(g.wall);
        gameCpu.push_back(g.cpu);
        minimalWall.push_back(m.wall);
        minimalCpu.push_back(m.cpu);
        std::printf("run %d: hoplark %.3f s wall %.3f s cpu, minimal window %.3f s wall %.3f s cpu\n", i + 1,
                    g.wall, g.cpu, m.wall, m.cpu);
    }
    const double gw = median(gameWall), gc = median(gameCpu), mw = median(minimalWall),
                 mc = median(minimalCpu);
    std::printf(
        "time to first frame, hoplark / minimal SDL2+GLES2 window (medians of %d): wall %.2f (%.3f s vs "
        "%.3f s), cpu %.2f (%.3f s vs %.3f s)\n",
        runs, mw > 0 ? gw / mw : 0.0, gw, mw, mc > 0 ? gc / mc : 0.0, gc, mc);
    return 0;
}
