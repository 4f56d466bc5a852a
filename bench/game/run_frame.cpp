// Per-frame cost of the run scene's update - camera, moving every body to its node, the world
// step with its contact queue, scrolling, distance, counters - with a cow and its four sensors
// and items on the items layer, at 80 bodies (what a run holds) and 300, next to the cost of
// the Box2D step alone on the same world with the bodies moved as the run moves them. The
// spawner is off so that both sides hold the same bodies. The last line gives the ratios.
#include "bench/AllocationCounter.h"

#include "Classes/run/GameScene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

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
// Items ahead of the cow every 50 px; one that has scrolled this far off the left edge comes
// back at the far end, so the world keeps its body count and the cow keeps meeting items.
constexpr float kItemSpacing = 50.f;
constexpr float kFirstItemX = 300.f;
constexpr float kWrapLeftX = -200.f;

class BenchItem : public PhysicsObject {
public:
    BenchItem(GameInterface* run, const engine::Vec2& position) : PhysicsObject(run)
    {
        engine::Node::setPosition(position);
        mBody = createBody(position);
        addBoxFixture(mBody, 60.f, 60.f, kFilterItem);
        registerWithGame();
    }
    ~BenchItem() override { destroyBody(mBody); }
    int getPhysicsObjectType() const override { return ePhysicsObjectObstacle; }
    b2Body* getBody() const override { return mBody; }

private:
    b2Body* mBody = nullptr;
};

// The cow's four sensors around its node, as the real cow places them.
class BenchCow : public RunCow {
public:
    explicit BenchCow(GameInterface* run) : RunCow(run)
    {
        engine::Node::setPosition(engine::Vec2(266.f, 125.f));
        for (b2Body** body : {&mMain, &mFeet, &mTorso, &mHead})
            *body = createBody(getPosition());
        addBoxFixture(mMain, 72.f, 90.f, kFilterRunner);
        addBoxFixture(mFeet, 70.f, 35.f, kFilterRunner);
        addBoxFixture(mTorso, 60.f, 50.f, kFilterRunner);
        addBoxFixture(mHead, 50.f, 35.f, kFilterRunner);
        run->registerPlayer(this);
    }
    ~BenchCow() override
    {
        for (b2Body** body : {&mMain, &mFeet, &mTorso, &mHead})
            destroyBody(*body);
    }
    void jump() override {}
    void jumpReleased() override {}
    void slide() override {}
    void endSlide() override {}
    b2Body* getHeadBody() const override { return mHead; }
    b2Body* getTorsoBody() const override { return mTorso; }
    b2Body* getFeetBody() const override { return mFeet; }
    int getJumpCount() const override { return 0; }
    bool isFreeFalling() const override { return false; }
    float getVelocityY() const override { return 0.f; }
    void updateSpeed(float) override {}
    void clearGameInterface() override { mGameInterface = nullptr; }
    void escapeToShelter(Shelter*) override {}
    void clearCurrentShelter(Shelter*) override {}
    bool isInCage() override { return true; }
    void idleAnimation() override {}
    void runningAnimation() override {}
    int getAnimalType() override { return eAnimalCow; }
    int getPhysicsObjectType() const override { return ePhysicsObjectPlayer; }
    void updateBodyPosition(b2Body* body) override
    {
        const engine::Vec2 p = getPosition();
        engine::Vec2 centre = p;
        if (body == mFeet)
            centre = p + engine::Vec2(5.f, -47.f);
        else if (body == mTorso)
            centre = p + engine::Vec2(0.f, -5.f);
        else if (body == mHead)
            centre = p + engine::Vec2(10.f, 37.f);
        body->SetTransform(b2Vec2(centre.x / 32.f, centre.y / 32.f), 0.f);
    }

private:
    b2Body* mMain = nullptr;
    b2Body* mFeet = nullptr;
    b2Body* mTorso = nullptr;
    b2Body* mHead = nullptr;
};

class BenchRun : public GameScene {
public:
    BenchRun() : GameScene(false, 0) {}
    // A run holding `bodies` bodies in all: the cow's, the run's own and items up to the count.
    static BenchRun* start(int bodies)
    {
        auto* run = new BenchRun();
        run->init();
        run->autorelease();
        engine::Director::getInstance()->runWithScene(sceneWithRun(run));
        engine::Director::getInstance()->mainLoop(0.f);
        const int items = std::max(0, bodies - run->getPhysicsWorld()->GetBodyCount());
        run->mItemSpan = kItemSpacing * static_cast<float>(items);
        // In rows, so that some of them pass through the cow.
        for (int i = 0; i < items; ++i) {
            auto* item = new BenchItem(run, engine::Vec2(kFirstItemX + kItemSpacing * static_cast<float>(i),
                                                         117.f + 95.f * static_cast<float>(i % 3)));
            run->getItemsLayer()->addChild(item);
            item->release();
        }
        return run;
    }
    // The spawner stays off: the body count is the one asked for while timing.
    void updateDynamicItem(float) override {}

    // Items gone off the left edge come back at the far end, through their nodes.
    void wrapItems()
    {
        const float layerX = getItemsLayer()->getPositionX();
        for (engine::Node* item : getItemsLayer()->getChildren())
            if (item->getPositionX() + layerX < kWrapLeftX)
                item->setPositionX(item->getPositionX() + mItemSpan);
    }
    float itemSpan() const { return mItemSpan; }

protected:
    RunCow* createPlayer() override
    {
        auto* cow = new BenchCow(this);
        cow->autorelease();
        return cow;
    }

private:
    float mItemSpan = 0.f;
};

struct Stage {
    engine::NullRenderer renderer;
    BenchRun* run = nullptr;
    explicit Stage(int bodies)
    {
#ifdef HOPLARK_BENCH_ASSETS
        engine::FileUtils::getInstance().setSearchPaths({HOPLARK_BENCH_ASSETS});
#endif
        engine::setLogSink([](const char*) {});
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setRenderer(&renderer);
        engine::Director::getInstance()->setWinSize(engine::Size(1280.f, 720.f));
        run = BenchRun::start(bodies);
        engine::setLogSink(nullptr);
    }
    ~Stage()
    {
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setRenderer(nullptr);
    }
};

// The run's update: camera, every body moved to its node, the step with the contact queue and
// its dispatch, scrolling, distance and counters.
void BM_RunSceneUpdate(benchmark::State& state)
{
    Stage stage(static_cast<int>(state.range(0)));
    for (int i = 0; i < 60; ++i)
        stage.run->update(kFrame);
    std::size_t frames = 0;
    const std::size_t allocationsBefore = bench::allocations();
    for (auto _ : state) {
        stage.run->update(kFrame);
        stage.run->wrapItems();
        ++frames;
    }
    const std::size_t allocated = bench::allocations() - allocationsBefore;
    state.counters["bodies"] = stage.run->getPhysicsWorld()->GetBodyCount();
    state.counters["allocs/frame"] =
        static_cast<double>(allocated) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_RunSceneUpdate)->Arg(80)->Arg(300)->Unit(benchmark::kMicrosecond);

// Box2D alone on the same world, its bodies moved as the run moves them: the items slide left
// at the run's speed and wrap as the run's do, the cow's bodies are set where they stand. No
// contact listener: what the run adds on top of this is its own cost.
void BM_MatchedWorldStep(benchmark::State& state)
{
    Stage stage(static_cast<int>(state.range(0)));
    for (int i = 0; i < 60; ++i)
        stage.run->update(kFrame);
    b2World* world = stage.run->getPhysicsWorld();
    world->SetContactListener(nullptr);
    const PhysicsObject* cow = dynamic_cast<const PhysicsObject*>(stage.run->getPlayer());
    const float shift = kFrame * stage.run->getGameSpeed() * kMetresPerPixel;
    const float wrapLeft = kWrapLeftX * kMetresPerPixel;
    const float span = stage.run->itemSpan() * kMetresPerPixel;
    for (auto _ : state) {
        for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
            b2Vec2 at = body->GetPosition();
            if (PhysicsObject::fromBody(body) != cow) {
                at.x -= shift;
                if (at.x < wrapLeft) at.x += span;
            }
            body->SetTransform(at, body->GetAngle());
        }
        world->Step(kFrame, 1, 1);
    }
    state.counters["bodies"] = world->GetBodyCount();
}
BENCHMARK(BM_MatchedWorldStep)->Arg(80)->Arg(300)->Unit(benchmark::kMicrosecond);

// The console report, then the ratios of the run's update to the matched step, on the last line.
// CPU time: on a busy machine the wall clock mostly measures the wait for a core.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                mTimes[run.benchmark_name()] =
                    run.cpu_accumulated_time / static_cast<double>(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::string line = "run update / matched world step (CPU time):";
        for (const char* bodies : {"80", "300"}) {
            const auto update = mTimes.find(std::string("BM_RunSceneUpdate/") + bodies);
            const auto step = mTimes.find(std::string("BM_MatchedWorldStep/") + bodies);
            if (update == mTimes.end() || step == mTimes.end() || step->second <= 0.0) continue;
            char part[96];
            std::snprintf(part, sizeof part, " %s bodies %.2f (%.1f us vs %.1f us)", bodies,
                          update->second / step->second, update->second * 1e6, step->second * 1e6);
            line += part;
        }
        std::printf("%s\n", line.c_str());
    }

private:
    std::map<std::string, double> mTimes;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
