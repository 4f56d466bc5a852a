// Cost of the flappy game's frames over ten minutes of game time: the real columns, cow and
// strips on the generated pictures, played by the automatic player that flaps towards the
// middle of each gap, at a fixed 1/60 s per frame on the null renderer. A game that ends is
// followed at once by a new one (as retry does). Prints, minute by minute, the mean and the
// 99th percentile of the whole frame and of the game's own update, the heap allocations per
// frame, the bodies and the games played, then the whole run's figures.
//
//   bench_flappy_frames [minutes] [seed]
#include "bench/AllocationCounter.h"
#include "bench/FrameFigures.h"
#include "desktop/game/AutoFlapper.h"

#include "Classes/flappy/FlappyScene.h"
#include "Classes/progress/GameApi.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <chrono>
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

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.f / 60.f;
constexpr int kFramesPerMinute = 60 * 60;

class TimedFlappy : public FlappyScene {
public:
    // A new game running in place of the one before, already tapped into flight.
    static TimedFlappy* start()
    {
        auto* game = new TimedFlappy();
        if (!game->init()) {
            delete game;
            return nullptr;
        }
        game->autorelease();
        engine::Director* director = engine::Director::getInstance();
        engine::Scene* scene = sceneWithRun(game);
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        engine::ScopedAutoreleasePool framePool;
        director->mainLoop(0.f);
        game->menuUpPressed(nullptr);
        return game;
    }
    void update(float dt) override
    {
        const Clock::time_point start = Clock::now();
        FlappyScene::update(dt);
        lastUpdate = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
    FlappyPlayer* cow() const { return static_cast<FlappyPlayer*>(mPlayer); }
    int bodies() const { return mWorld->GetBodyCount(); }
    double lastUpdate = 0.0;
};

using Figures = bench::FrameFigures;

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
    // A death ends the game at once: no save-me offer holds it open.
    GameApi::sharedGameApi()->setItemCount(eItemSaveMe, 0);

    TimedFlappy* game = TimedFlappy::start();
    if (!game || !game->cow()) {
        engine::setLogSink(nullptr);
        std::fprintf(stderr, "the flappy game could not be built (are the generated assets there?)\n");
        return 1;
    }
    autoflap::AutoFlapper player;
    int games = 1;
    double metres = 0.0;
    std::vector<double> allFrames;
    allFrames.reserve(static_cast<std::size_t>(minutes) * kFramesPerMinute);

    std::printf("flappy frames, %d min at 1/60 s (us per frame)\n", minutes);
    std::printf("%6s %10s %10s %10s %10s %10s %8s %7s %6s\n", "minute", "frame", "frame p99", "update",
                "update p99", "frame max", "allocs", "bodies", "games");
    for (int minute = 0; minute < minutes; ++minute) {
        std::vector<double> frames, updates;
        frames.reserve(kFramesPerMinute);
        updates.reserve(kFramesPerMinute);
        int maxBodies = 0;
        std::size_t frameAllocations = 0; // the player's own look at the columns left out
        for (int i = 0; i < kFramesPerMinute; ++i) {
            if (game->getScoreScreen()) {
                metres += game->getTotalDistance() / 64.0;
                game = TimedFlappy::start();
                if (!game) return 1;
                ++games;
            }
            player.play(*game, *game->cow());
            const std::size_t allocationsBefore = bench::allocations();
            const Clock::time_point start = Clock::now();
            director->mainLoop(kFrame);
            frameAllocations += bench::allocations() - allocationsBefore;
            frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            updates.push_back(game->lastUpdate);
            maxBodies = std::max(maxBodies, game->bodies());
        }
        const double allocationsPerFrame = static_cast<double>(frameAllocations) / kFramesPerMinute;
        const Figures frame = bench::frameFiguresOf(frames);
        const Figures update = bench::frameFiguresOf(updates);
        allFrames.insert(allFrames.end(), frames.begin(), frames.end());
        std::printf("%6d %10.1f %10.1f %10.1f %10.1f %10.1f %8.1f %7d %6d\n", minute + 1, frame.mean,
                    frame.p99, update.mean, update.p99, frame.max, allocationsPerFrame, maxBodies, games);
    }
    metres += game->getTotalDistance() / 64.0;
    const Figures all = bench::frameFiguresOf(allFrames);
    std::printf("all %d min: frame mean %.1f us, p99 %.1f us, max %.1f us; %d games, %.0f m flown\n", minutes,
                all.mean, all.p99, all.max, games, metres);

    director->reset();
    director->setRenderer(nullptr);
    engine::AudioEngine::getInstance()->setBackend(nullptr);
    engine::setLogSink(nullptr);
    return 0;
}
