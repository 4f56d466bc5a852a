// Per-frame cost of the run scene's update - camera, moving every body to its node, the world
// step with its contact queue, scrolling, distance, counters - with 300 registered physics
// objects on the items layer and a cow with its four sensors, next to the cost of the Box2D
// step alone on the same bodies. Prints the ratio of the two at the end.
#include "bench/AllocationCounter.h"

#include "Classes/run/GameScene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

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
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kObjects = 300;
constexpr float kFrame = 1.f / 60.f;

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
        for (b2Body** body : {&mMain, &mFeet, &mTorso, &mHead}) *body = createBody(getPosition());
        addBoxFixture(mMain, 72.f, 90.f, kFilterRunner);
        addBoxFixture(mFeet, 70.f, 35.f, kFilterRunner);
        addBoxFixture(mTorso, 60.f, 50.f, kFilterRunner);
        addBoxFixture(mHead, 50.f, 35.f, kFilterRunner);
        run->registerPlayer(this);
    }
    ~BenchCow() override
    {
        for (b2Body** body : {&mMain, &mFeet, &mTorso, &mHead}) destroyBody(*body);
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
    static BenchRun* start()
    {
        auto* run = new BenchRun();
        run->init();
        run->autorelease();
        engine::Director::getInstance()->runWithScene(sceneWithRun(run));
        engine::Director::getInstance()->mainLoop(0.f);
        // Items every 50 px ahead, in rows, so some of them pass through the cow.
        for (int i = 0; i < kObjects; ++i) {
            auto* item = new BenchItem(run, engine::Vec2(300.f + 50.f * static_cast<float>(i),
                                                         117.f + 95.f * static_cast<float>(i % 3)));
            run->getItemsLayer()->addChild(item);
            item->release();
        }
        return run;
    }

protected:
    RunCow* createPlayer() override
    {
        auto* cow = new BenchCow(this);
        cow->autorelease();
        return cow;
    }
};

struct Stage {
    engine::NullRenderer renderer;
    BenchRun* run = nullptr;
    Stage()
    {
#ifdef HOPLARK_BENCH_ASSETS
        engine::FileUtils::getInstance().setSearchPaths({HOPLARK_BENCH_ASSETS});
#endif
        engine::setLogSink([](const char*) {});
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setRenderer(&renderer);
        engine::Director::getInstance()->setWinSize(engine::Size(1280.f, 720.f));
        run = BenchRun::start();
        engine::setLogSink(nullptr);
    }
    ~Stage()
    {
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setRenderer(nullptr);
    }
};

void BM_RunSceneUpdate(benchmark::State& state)
{
    Stage stage;
    for (int i = 0; i < 60; ++i) stage.run->update(kFrame);
    std::size_t frames = 0;
    const std::size_t allocationsBefore = bench::allocations();
    for (auto _ : state) {
        stage.run->update(kFrame);
        ++frames;
    }
    const std::size_t allocated = bench::allocations() - allocationsBefore;
    state.counters["bodies"] = stage.run->getPhysicsWorld()->GetBodyCount();
    state.counters["allocs/frame"] = static_cast<double>(allocated) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_RunSceneUpdate)->Unit(benchmark::kMicrosecond);

void BM_WorldStepAlone(benchmark::State& state)
{
    Stage stage;
    stage.run->update(kFrame); // bodies in place once
    b2World* world = stage.run->getPhysicsWorld();
    world->SetContactListener(nullptr);
    for (auto _ : state) world->Step(kFrame, 1, 1);
    state.counters["bodies"] = world->GetBodyCount();
}
BENCHMARK(BM_WorldStepAlone)->Unit(benchmark::kMicrosecond);

// The console report, then the ratio of the run's update to the bare step.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                mTimes[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto update = mTimes.find("BM_RunSceneUpdate");
        const auto step = mTimes.find("BM_WorldStepAlone");
        if (update != mTimes.end() && step != mTimes.end() && step->second > 0.0)
            std::printf("run update / world step alone: %.2f (%.1f us vs %.1f us per frame, %d objects)\n",
                        update->second / step->second, update->second * 1e6, step->second * 1e6, kObjects);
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
