// The whole runner for ten minutes of game time on the generated pictures: the real spawner,
// farmer, obstacles, cages and animals, pick-ups, windmills and lifters, with a simple
// automatic player at the controls and a cow that cannot die (the test's one hook). What the
// run holds stays bounded, nothing outlives the left edge of the screen for long, and the
// run's live counters agree with what is really there. Every minute and a half the cow flies
// for ten seconds (as a save-me sends it), so the sky's clouds, coins and plane come and go too.
#include "Classes/actors/Coin.h"
#include "Classes/level/Obstacle.h"
#include "Classes/progress/GameApi.h"
#include "desktop/game/AutoRunner.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "tests/progress/RecordingActivity.h"
#include "tests/run/SpawnerTestRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace spawntest;

namespace {

// Ten minutes at 60 frames a second (about a second of CPU, ten under the sanitizers).
constexpr int kMinutes = 10;
constexpr float kFrame = 1.f / 60.f;

class EndToEndRun : public OpenRun {
public:
    EndToEndRun() : OpenRun(options()) {}
    static RunOptions options()
    {
        RunOptions o;
        o.spawner = true;
        o.farmer = true;
        return o;
    }
    static EndToEndRun* start()
    {
        auto* run = new EndToEndRun();
        if (!run->init()) {
            delete run;
            return nullptr;
        }
        run->autorelease();
        engine::Director::getInstance()->runWithScene(sceneWithRun(run));
        engine::ScopedAutoreleasePool framePool;
        engine::Director::getInstance()->mainLoop(0.f);
        return run;
    }
    using GameScene::mItemsBottomLayer;
    using GameScene::mItemsTopLayer;
    using GameScene::mWorld;

protected:
    RunCow* createPlayer() override
    {
        auto* cow = new autorun::InvulnerableCow(this, mGameSpeed);
        if (!cow->init(266.f, 75.f)) {
            delete cow;
            return nullptr;
        }
        cow->autorelease();
        return cow;
    }
};

struct Census {
    std::size_t nodes = 0;
    std::size_t physicsObjects = 0;
    int obstacles = 0; // registered as obstacles
    int coins = 0;     // registered as coins
    float leftmost = 0.f;
};

// Every node under `node`, and the physics objects among them.
void countTree(engine::Node* node, engine::Node* gameLayer, Census& census)
{
    for (engine::Node* child : node->getChildren()) {
        ++census.nodes;
        if (auto* object = dynamic_cast<PhysicsObject*>(child)) {
            ++census.physicsObjects;
            if (object->isRegistered()) {
                census.obstacles += object->getRegisteredType() == ePhysicsObjectObstacle ? 1 : 0;
                census.coins += object->getRegisteredType() == ePhysicsObjectCoin ? 1 : 0;
            }
            if (child->getParent() && gameLayer) {
                const float x =
                    gameLayer
                        ->convertToNodeSpace(child->getParent()->convertToWorldSpace(child->getPosition()))
                        .x;
                census.leftmost = std::min(census.leftmost, x);
            }
        }
        countTree(child, gameLayer, census);
    }
}

class EndToEndRunTest : public GeneratedAssetsTest {
protected:
    void SetUp() override
    {
        GeneratedAssetsTest::SetUp();
        if (IsSkipped()) return;
        mActivity = std::make_unique<RecordingActivity>();
        // A player of many games (gift boxes come) with a daily word to find.
        GameApi::sharedGameApi()->setGamesPlayed(2000);
        GameApi::sharedGameApi()->setDailyWord("COW");
    }
    void TearDown() override
    {
        GeneratedAssetsTest::TearDown();
        mActivity.reset();
    }
    std::unique_ptr<RecordingActivity> mActivity;
};

TEST_F(EndToEndRunTest, TenMinutesOfRunningStayBoundedAndCounted)
{
    srand48(2024);
    EndToEndRun* run = EndToEndRun::start();
    ASSERT_NE(run, nullptr);
    ASSERT_NE(run->cow(), nullptr);
    autorun::AutoPlayer<EndToEndRun> player;
    int flights = 0;
    int landings = 0;
    bool wasFlying = false;

    struct Minute {
        std::size_t maxNodes = 0, maxBodies = 0, maxObjects = 0;
    };
    std::vector<Minute> minutes(kMinutes);
    constexpr int kFramesPerMinute = 60 * 60;
    for (int frame = 0; frame < kMinutes * kFramesPerMinute; ++frame) {
        // The daily word's letters are due now and then (the run's events would say when).
        if (frame % (20 * 60) == 0) run->mLetterDue = true;
        if (frame % (90 * 60) == 45 * 60 && !run->cow()->isInFlightAnimation() && !run->cow()->isInBullMode()) {
            run->cow()->fly(10.f);
            flights += run->cow()->isFlying() ? 1 : 0;
        }
        if (!run->cow()->isInFlightAnimation()) player.play(*run);
        frames(1);
        ASSERT_FALSE(run->cow()->isDead());
        const bool flying = run->cow()->isInFlightAnimation();
        landings += wasFlying && !flying ? 1 : 0;
        wasFlying = flying;
        if (frame % 30 != 0) continue;

        Census census;
        countTree(run->getParent(), run, census);
        const std::size_t bodies = static_cast<std::size_t>(run->mWorld->GetBodyCount());
        Minute& minute = minutes[static_cast<std::size_t>(frame / kFramesPerMinute)];
        minute.maxNodes = std::max(minute.maxNodes, census.nodes);
        minute.maxBodies = std::max(minute.maxBodies, bodies);
        minute.maxObjects = std::max(minute.maxObjects, census.physicsObjects);

        // The counters are the objects really there, and every live object is in the run.
        ASSERT_EQ(run->mObstacleCount, census.obstacles) << "frame " << frame;
        ASSERT_EQ(run->mCoinCount, census.coins) << "frame " << frame;
        ASSERT_EQ(PhysicsObject::getLiveCount(), census.physicsObjects) << "frame " << frame;
        // Past the left edge an object goes at its next half-second check (a windmill once its
        // blades are out of sight too).
        ASSERT_GT(census.leftmost, -1100.f) << "frame " << frame;
    }

    const double metres = run->getTotalDistance() / 64.0;
    EXPECT_NEAR(metres, kMinutes * 60.0 * 5.0, 1.0) << "the run went on at 320 px/s";
    EXPECT_GT(player.jumps, kMinutes * 20);
    EXPECT_GE(flights, kMinutes / 2);
    EXPECT_EQ(landings, flights) << "every flight ended on the ground";
    // What the run holds does not grow: the busiest later minute holds no more than twice the
    // busiest of the first two, and stays under plain limits.
    std::size_t earlyNodes = 0, earlyBodies = 0;
    for (int m = 0; m < std::min(2, kMinutes); ++m) {
        earlyNodes = std::max(earlyNodes, minutes[static_cast<std::size_t>(m)].maxNodes);
        earlyBodies = std::max(earlyBodies, minutes[static_cast<std::size_t>(m)].maxBodies);
    }
    for (int m = 0; m < kMinutes; ++m) {
        const Minute& minute = minutes[static_cast<std::size_t>(m)];
        std::printf("minute %d: at most %zu nodes, %zu bodies, %zu physics objects\n", m + 1, minute.maxNodes,
                    minute.maxBodies, minute.maxObjects);
        EXPECT_LE(minute.maxNodes, 2 * earlyNodes) << "minute " << m + 1;
        EXPECT_LE(minute.maxBodies, 2 * earlyBodies) << "minute " << m + 1;
        EXPECT_LT(minute.maxBodies, 1500u);
        EXPECT_LT(minute.maxNodes, 6000u);
    }

    // Nothing placed in the run outlives it.
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    frames(2);
    EXPECT_EQ(PhysicsObject::getLiveCount(), 0u);
}

} // namespace
