// Soak: the runner played for a long time (an hour by default) by the automatic player with a
// cow that cannot die, on the real spawner, farmer, obstacles, animals, pick-ups and pictures,
// at a fixed 1/60 s per frame on the null renderer. Meant for the sanitizer build, where any
// fault, leak or undefined behaviour stops it with a report. Prints, minute by minute, the
// least heap in use (sampled every second: the heap rises and falls with what is on screen, its
// low point is what the run keeps), the resident memory, the live engine objects, the scene's
// nodes and the world's bodies, and the CPU cost of the frames (mean, 99th percentile,
// largest), then the peak and the growth after the first and after the fifth minute, and the
// frame cost's growth from the first minute to the last; fails when the least heap after
// minute 5 grew by 1 % or more. (Resident memory is shown too, but under the address sanitizer
// it also holds the quarantine of freed blocks, which fills up over the first minutes.)
//
//   bench_soak [minutes] [seed]
//
// Under the address sanitizer, HOPLARK_SOAK_PROFILE=1 prints at the end where the live heap was
// allocated.
#include "bench/FrameFigures.h"
#include "desktop/game/AutoRunner.h"
#include "desktop/game/RunWithCow.h"

#include "Classes/actors/Player.h"
#include "Classes/run/GameScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RecycledStorage.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"

#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define HOPLARK_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOPLARK_SOAK_ASAN 1
#endif
#endif
#ifdef HOPLARK_SOAK_ASAN
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
extern "C" void __sanitizer_print_memory_profile(std::size_t top_percent, std::size_t max_contexts);
#else
#include <malloc.h>
#endif

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

// Under the address sanitizer: a small quarantine, so that freed memory held back for checks
// does not pass for growth.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16";
}

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kFramesPerMinute = 60 * 60;

class SoakRun : public autorun::RunWithCow<SoakRun> {};

// What the program's live allocations hold.
double heapMegabytes()
{
#ifdef HOPLARK_SOAK_ASAN
    double bytes = static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
    // Blocks kept for the engine's next objects are free storage, not what the run holds.
    double bytes = static_cast<double>(mallinfo2().uordblks) -
                   static_cast<double>(engine::RecycledStorage::shared().keptBytes());
#endif
    return bytes / (1024.0 * 1024.0);
}

double residentMegabytes()
{
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return std::max(static_cast<double>(usage.ru_maxrss) / 1024.0, residentMegabytes());
}

std::size_t countNodes(const engine::Node* node)
{
    std::size_t count = 1;
    for (const engine::Node* child : node->getChildren())
        count += countNodes(child);
    return count;
}

double growthPercent(double from, double to)
{
    return from > 0.0 ? 100.0 * (to - from) / from : 0.0;
}

} // namespace

int main(int argc, char** argv)
{
    const int minutes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const long seed = argc > 2 ? std::atol(argv[2]) : 2024;

#ifdef HOPLARK_BENCH_ASSETS
    engine::FileUtils::getInstance().setSearchPaths({HOPLARK_BENCH_ASSETS});
#endif
    engine::setLogSink([](const char*) {});
    engine::NullRenderer renderer;
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setRenderer(&renderer);
    director->setWinSize(engine::Size(1280.f, 720.f));
    engine::AudioEngine::getInstance()->setBackend(nullptr); // silent, as without a sound device
    srand48(seed);

    SoakRun* run = SoakRun::start();
    if (!run || !run->cow()) {
        engine::setLogSink(nullptr);
        std::fprintf(stderr, "the run could not be built (are the generated assets there?)\n");
        return 1;
    }
    autorun::AutoPlayer<SoakRun> player;

    std::printf("runner soak, %d min at 1/60 s, seed %ld\n", minutes, seed);
    std::printf("%6s %10s %10s %10s %10s %7s %7s %8s %7s", "minute", "least heap", "RSS MB", "peak MB",
                "objects", "nodes", "bodies", "metres", "jumps");
    bench::printFiguresHeader("frame");
    std::printf(" (CPU us)\n");
    double afterFirst = 0.0, afterFifth = 0.0, last = 0.0;
    bench::FrameFigures firstFrames, lastFrames;
    std::vector<double> frameCosts;
    frameCosts.reserve(kFramesPerMinute);
    std::size_t mostNodes = 0;
    int mostBodies = 0;
    for (int minute = 1; minute <= minutes; ++minute) {
        std::size_t nodes = 0;
        int bodies = 0;
        double leastHeap = 1e300;
        frameCosts.clear();
        for (int i = 0; i < kFramesPerMinute; ++i) {
            player.play(*run);
            const double start = bench::threadCpuMicroseconds();
            director->mainLoop(kFrame);
            frameCosts.push_back(bench::threadCpuMicroseconds() - start);
            bodies = std::max(bodies, run->bodies());
            if (i % 60 == 0) {
                nodes = std::max(nodes, countNodes(director->getRunningScene()));
                leastHeap = std::min(leastHeap, heapMegabytes());
            }
        }
        last = leastHeap;
        if (minute == 1) afterFirst = last;
        if (minute == 5) afterFifth = last;
        mostNodes = std::max(mostNodes, nodes);
        mostBodies = std::max(mostBodies, bodies);
        const bench::FrameFigures frames = bench::frameFiguresOf(frameCosts);
        if (minute == 1) firstFrames = frames;
        lastFrames = frames;
        std::printf("%6d %10.2f %10.1f %10.1f %10zu %7zu %7d %8.0f %7d", minute, last, residentMegabytes(),
                    peakMegabytes(), engine::Ref::liveObjectCount(), nodes, bodies,
                    run->getTotalDistance() / 64.0, player.jumps);
        bench::printFigures(frames);
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("peak resident %.1f MB; most nodes %zu, most bodies %d\n", peakMegabytes(), mostNodes,
                mostBodies);
    std::printf("heap growth after minute 1: %+.2f %%\n", growthPercent(afterFirst, last));
    bench::printGrowth("frame cost", minutes, firstFrames, lastFrames);
    bool grew = false;
    if (minutes > 5) {
        double growth = growthPercent(afterFifth, last);
        grew = growth >= 1.0;
        std::printf("heap growth after minute 5: %+.2f %% (%s)\n", growth,
                    grew ? "too much: 1 % or more" : "under 1 %");
    }

#ifdef HOPLARK_SOAK_ASAN
    // Where the live heap was allocated, largest first: the place to look when it grew.
    if (std::getenv("HOPLARK_SOAK_PROFILE")) __sanitizer_print_memory_profile(90, 20);
#endif

    director->reset();
    director->setRenderer(nullptr);
    engine::AudioEngine::getInstance()->setBackend(nullptr);
    engine::setLogSink(nullptr);
    return grew ? 1 : 0;
}
