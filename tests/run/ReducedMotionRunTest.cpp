// Reduced motion changes how the run looks, never how it plays: the same run with the same
// random seed and the same automatic player, through shakes, the bomb's blast, the shield and
// the boost, ends in the same place with the same coins, the same cow and the same random
// sequence, with the option on and off.
#include "Classes/kit/GameScore.h"
#include "Classes/progress/GameApi.h"
#include "Classes/progress/ReducedMotion.h"
#include "desktop/game/AutoRunner.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "tests/progress/RecordingActivity.h"
#include "tests/run/SpawnerTestRun.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace spawntest;

namespace {

constexpr int kSeconds = 40;

class WatchedRun : public OpenRun {
public:
    WatchedRun() : OpenRun(options()) {}
    static RunOptions options()
    {
        RunOptions o;
        o.spawner = true;
        o.farmer = true;
        return o;
    }
    // play() calls this twice in one test, and the first call ends with an empty scene still
    // running, so the second run comes in through replaceScene. The zero-length loop brings the
    // scene up before any game time passes.
    static WatchedRun* start()
    {
        auto* run = new WatchedRun();
        if (!run->init()) {
            delete run;
            return nullptr;
        }
        run->autorelease();
        engine::Director& director = *engine::Director::getInstance();
        if (director.getRunningScene())
            director.replaceScene(sceneWithRun(run));
        else
            director.runWithScene(sceneWithRun(run));
        engine::ScopedAutoreleasePool framePool;
        engine::Director::getInstance()->mainLoop(0.f);
        return run;
    }
    using GameScene::blastObstaclesAhead;
    using GameScene::mCoinsScore;

protected:
    // The cow that cannot die lets both runs last the full time. If its init fails, play() gets no
    // cow and returns an Outcome of zeros, which the test's first assertion on distance stops.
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

struct Outcome {
    float distance = 0.f;
    float coins = 0.f;
    float cowX = 0.f, cowY = 0.f;
    int obstacles = 0;
    long nextRandom = 0;
};

class ReducedMotionRunTest : public GeneratedAssetsTest {
protected:
    Outcome play(bool reduced)
    {
        RecordingActivity activity;
        GameApi::sharedGameApi()->setGamesPlayed(2000);
        ReducedMotion::setOn(reduced);
        // Seeded before the run is made, so that numbers drawn while it is being built come from
        // the same sequence too.
        srand48(77);
        Outcome outcome;
        WatchedRun* run = WatchedRun::start();
        if (!run || !run->cow()) return outcome;
        autorun::AutoPlayer<WatchedRun> player;
        // 2400 frames: shakes come at 100, 700, 1300 and 1900, blasts at 300, 900, 1500 and 2100.
        // The shield and the boost thus start on blast frames, just after the blast.
        for (int frame = 0; frame < kSeconds * 60; ++frame) {
            if (frame % 600 == 100) run->shake();
            if (frame % 600 == 300) run->blastObstaclesAhead();
            if (frame == 900) run->cow()->startShield(5.f);
            if (frame == 1500) run->cow()->setBoostParticle(3.f);
            player.play(*run);
            frames(1);
        }
        outcome.distance = run->getTotalDistance();
        outcome.coins = run->mCoinsScore ? run->mCoinsScore->getTargetValue() : -1.f;
        outcome.cowX = run->cow()->getX();
        outcome.cowY = run->cow()->getY();
        outcome.obstacles = run->mObstacleCount;
        // One more draw shows whether both runs used the random sequence equally: a single extra
        // draw under one option would shift it. Everything is read before the scene is replaced,
        // since the run may be freed then.
        outcome.nextRandom = lrand48();
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        frames(2);
        return outcome;
    }
};

} // namespace

TEST_F(ReducedMotionRunTest, TheSameRunPlaysTheSameWithTheOptionOnOrOff)
{
    const Outcome full = play(false);
    const Outcome reduced = play(true);
    ASSERT_GT(full.distance, 0.f) << "the run did not start";
    EXPECT_GT(full.coins, 0.f);
    // Exact float equality is meant: the same steps on the same numbers give the same bits, and a
    // tolerance would hide a small drift.
    EXPECT_EQ(reduced.distance, full.distance);
    EXPECT_EQ(reduced.coins, full.coins);
    EXPECT_EQ(reduced.cowX, full.cowX);
    EXPECT_EQ(reduced.cowY, full.cowY);
    EXPECT_EQ(reduced.obstacles, full.obstacles);
    EXPECT_EQ(reduced.nextRandom, full.nextRandom);
}
