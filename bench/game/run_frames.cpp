// Cost of the runner's frames over ten minutes of game time: the real spawner, farmer,
// obstacles, cages and animals, pick-ups, windmills and lifters on the generated pictures,
// with a simple automatic player and a cow that cannot die, at a fixed 1/60 s per frame on
// the null renderer. Prints, minute by minute, the mean and the 99th percentile of the whole
// frame (every scheduled update and action, the null draw) and of the run's own update (the
// camera, the world step with its contacts, scrolling and the spawner), the heap allocations
// per frame and what the run held, then the growth from the first minute to the last. Every
// minute and a half the cow flies for ten seconds (as after a save-me): the clouds, the
// flying coins and the plane are part of the figures.
//
//   bench_run_frames [minutes] [seed]
#include "bench/AllocationCounter.h"
#include "bench/FrameFigures.h"
#include "desktop/game/AutoRunner.h"
#include "desktop/game/RunWithCow.h"

#include "Classes/actors/Player.h"
#include "Classes/level/Obstacle.h"
#include "Classes/run/GameScene.h"
#include "engine/actions/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

std::atomic<std::size_t> bench::gAllocations{0};

// The replaced global allocator pairs malloc with free; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kFramesPerMinute = 60 * 60;

// The whole run with its own update timed.
class TimedRun : public autorun::RunWithCow<TimedRun> {
public:
    void update(float dt) override
    {
        const double start = bench::threadCpuMicroseconds();
        GameScene::update(dt);
        lastUpdate = bench::threadCpuMicroseconds() - start;
    }
    double lastUpdate = 0.0;
};

using Figures = bench::FrameFigures;

// Every node under `node`, itself included: what the frame visits.
int nodeCount(engine::Node* node)
{
    int count = 1;
    for (engine::Node* child : node->getChildren())
        count += nodeCount(child);
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    const int minutes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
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
    engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::SilentAudioBackend>());
    srand48(seed);

    TimedRun* run = TimedRun::start();
    if (!run || !run->cow()) {
        engine::setLogSink(nullptr);
        std::fprintf(stderr, "the run could not be built (are the generated assets at %s?)\n",
#ifdef HOPLARK_BENCH_ASSETS
                     HOPLARK_BENCH_ASSETS
#else
                     "(none)"
#endif
        );
        return 1;
    }
    autorun::AutoPlayer<TimedRun> player;

    std::printf("runner frames, %d min at 1/60 s (CPU us per frame; run = the run's own update)\n", minutes);
    std::printf("%6s", "minute");
    bench::printFiguresHeader("frame");
    bench::printFiguresHeader("run");
    std::printf(" %8s %7s %7s %7s %8s\n", "allocs", "bodies", "nodes", "actors", "metres");
    Figures first, last;
    for (int minute = 0; minute < minutes; ++minute) {
        std::vector<double> frames, updates;
        frames.reserve(kFramesPerMinute);
        updates.reserve(kFramesPerMinute);
        int maxBodies = 0;
        const std::size_t allocationsBefore = bench::allocations();
        for (int i = 0; i < kFramesPerMinute; ++i) {
            const int frame = minute * kFramesPerMinute + i;
            Player* cow = run->cow();
            if (frame % (90 * 60) == 45 * 60 && !cow->isInFlightAnimation() && !cow->isInBullMode()) cow->fly(10.f);
            if (!cow->isInFlightAnimation()) player.play(*run);
            const double start = bench::threadCpuMicroseconds();
            director->mainLoop(kFrame);
            frames.push_back(bench::threadCpuMicroseconds() - start);
            updates.push_back(run->lastUpdate);
            maxBodies = std::max(maxBodies, run->bodies());
        }
        const double allocationsPerFrame =
            static_cast<double>(bench::allocations() - allocationsBefore) / kFramesPerMinute;
        const Figures frame = bench::frameFiguresOf(frames);
        const Figures update = bench::frameFiguresOf(updates);
        if (minute == 0) first = frame;
        last = frame;
        std::printf("%6d", minute + 1);
        bench::printFigures(frame);
        bench::printFigures(update);
        std::printf(" %8.1f %7d %7d %7zu %8.0f\n", allocationsPerFrame, maxBodies,
                    nodeCount(director->getRunningScene()), director->getActionManager()->getTargetCount(),
                    run->getTotalDistance() / 64.0);
    }
    bench::printGrowth("frame", minutes, first, last);

    director->reset();
    director->setRenderer(nullptr);
    engine::AudioEngine::getInstance()->setBackend(nullptr);
    engine::setLogSink(nullptr);
    return 0;
}
