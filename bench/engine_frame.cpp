// Per-frame cost of the engine on the null renderer: update (scheduler + actions) and
// visit (transforms + quads) of 5,000 sprites with running actions, and of a 500-particle
// system. Also reports heap allocations per steady-state frame.
#include "bench/AllocationCounter.h"

#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

// Replaces the global allocator with a counting one and registers two Google Benchmark cases that
// share one driver. Each case sets up a Stage first, which points the Director singleton at its
// own renderer, and only then builds a scene. The driver steps the Director through untimed
// warm-up frames, then the timed ones, at a fixed 1/60 s. The allocation count is read on both
// sides of the timed loop, so setup and warm-up stay out of it.
std::atomic<std::size_t> bench::gAllocations{0};

// The replaced global allocator pairs malloc with free; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for exhausted memory here, so an empty
    // request asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

namespace {

Texture2D* makeTexture()
{
    std::vector<std::uint8_t> pixels(64 * 64 * 4, 255);
    auto* texture = new Texture2D();
    texture->initWithRGBA(pixels.data(), 64, 64, true, false);
    texture->autorelease();
    return texture;
}

struct Stage {
    NullRenderer renderer;
    Stage()
    {
        Director::getInstance()->reset();
        Director::getInstance()->setRenderer(&renderer);
        Director::getInstance()->setWinSize(Size(800.f, 480.f));
    }
    ~Stage()
    {
        // The reset comes before the renderer is detached; the member itself is destroyed only
        // after this body, so the Director never holds a dangling pointer.
        Director::getInstance()->reset();
        Director::getInstance()->setRenderer(nullptr);
    }
};

Scene* makeSpriteScene(int count)
{
    Scene* scene = Scene::create();
    Texture2D* texture = makeTexture();
    for (int i = 0; i < count; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture, Rect(0, 0, 32, 32));
        // Rows of 100, 8 apart: with 5,000 sprites the last starts at (792, 441), inside the 800 x
        // 480 window.
        sprite->setPosition(Vec2(static_cast<float>(i % 100) * 8.f, static_cast<float>(i / 100) * 9.f));
        // Durations run from 1.0 to 1.6 s, so the moves don't all finish in the same frame; the
        // reverse brings each sprite back, so none drifts away.
        auto* move = MoveBy::create(1.f + static_cast<float>(i % 7) * 0.1f, Vec2(40.f, 0.f));
        sprite->runAction(RepeatForever::create(Sequence::create(move, move->reverse())));
        sprite->runAction(RepeatForever::create(RotateBy::create(2.f, 360.f)));
        scene->addChild(sprite, i % 5);
    }
    return scene;
}

Scene* makeParticleScene(unsigned int count)
{
    Scene* scene = Scene::create();
    auto* system = ParticleSystemQuad::create(count);
    system->setTexture(makeTexture());
    system->life = 2.f;
    system->lifeVar = 0.5f;
    // For 500 particles this is about 333 a second, enough to replace them all within 1.5 s, the
    // mean life less its variance.
    system->emissionRate = static_cast<float>(count) / 1.5f;
    system->speed = 150.f;
    system->speedVar = 50.f;
    system->angleVar = 180.f;
    system->gravity = Vec2(0.f, -100.f);
    system->startSize = 20.f;
    system->endSize = 5.f;
    system->startSpin = 0.f;
    system->endSpin = 360.f;
    system->startColor = Color4F(1.f, 0.8f, 0.2f, 1.f);
    system->endColor = Color4F(1.f, 0.2f, 0.1f, 0.f);
    system->setPosition(Vec2(400.f, 240.f));
    scene->addChild(system);
    return scene;
}

void runFrames(benchmark::State& state, Scene* scene, int warmupFrames)
{
    Director* director = Director::getInstance();
    director->runWithScene(scene);
    for (int i = 0; i < warmupFrames; ++i) director->mainLoop(1.f / 60.f);
    std::size_t frames = 0;
    std::size_t allocationsBefore = bench::allocations();
    for (auto _ : state) {
        director->mainLoop(1.f / 60.f);
        ++frames;
    }
    // Taken before the counters are filled, because adding entries to that map allocates too.
    std::size_t allocated = bench::allocations() - allocationsBefore;
    state.counters["allocs/frame"] = static_cast<double>(allocated) / static_cast<double>(frames ? frames : 1);
    // Draw calls and quads describe the last frame only, not an average.
    state.counters["drawCalls"] = static_cast<double>(director->getRenderer()->getLastFrameStats().drawCalls);
    state.counters["quads"] = static_cast<double>(director->getRenderer()->getLastFrameStats().quads);
}

void BM_FiveThousandSpritesWithActions(benchmark::State& state)
{
    Stage stage;
    runFrames(state, makeSpriteScene(static_cast<int>(state.range(0))), 120);
}
BENCHMARK(BM_FiveThousandSpritesWithActions)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_ParticleSystem(benchmark::State& state)
{
    Stage stage;
    // 240 frames are 4 s of simulated time, longer than the 2.5 s of life plus variance, so the
    // first particles have expired before timing starts.
    runFrames(state, makeParticleScene(static_cast<unsigned int>(state.range(0))), 240);
}
BENCHMARK(BM_ParticleSystem)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
