#include "Classes/actors/Enemy.h"

#include "Classes/actors/Player.h"
#include "Classes/kit/ParticleBlast.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/kit/Utils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "tests/run/RunTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using engine::Vec2;
using engine::testing::LogCapture;

namespace {

// A second is exactly 64 of these frames, so the farmer's 1 s timer fires with dt = 1.
constexpr float kFrame = 1.f / 64.f;

void addFarmerFrames()
{
    for (int n = 1; n <= 10; ++n)
        runtest::addFrame(Utils::getFrameName("farmer_drive_", n), 300.f, 270.f);
    for (int n = 1; n <= 13; ++n)
        runtest::addFrame(Utils::getFrameName("farmer_attack_", n), 343.f, 270.f);
    runtest::addFrame("shadow.png", 120.f, 28.f);
    runtest::addFrame("fire.png", 64.f, 64.f);
    runtest::addFrame("dust.png", 128.f, 128.f);
    runtest::addFrame("blast.png", 128.f, 128.f);
}

// The run with its farmer and a test cow whose fall the test sets; it writes down the calls
// the farmer makes on it.
class FarmerRun : public runtest::TestRun {
public:
    explicit FarmerRun(bool tutorial) : TestRun(true, tutorial) {}

    static FarmerRun* start(bool tutorial = false)
    {
        auto* run = new FarmerRun(tutorial);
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

    Enemy* farmer() const { return mEnemy; }
    int count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : farmerCalls)
            n += c == call ? 1 : 0;
        return n;
    }

    void enemyIsComming() override
    {
        farmerCalls.push_back("coming");
        TestRun::enemyIsComming();
    }
    void enemyIsBackingOff() override
    {
        farmerCalls.push_back("backing off");
        TestRun::enemyIsBackingOff();
    }
    void showWarningSign() override
    {
        farmerCalls.push_back("warning");
        TestRun::showWarningSign();
    }

    std::vector<std::string> farmerCalls;

protected:
    void addEnemy() override { GameScene::addEnemy(); }
};

class EnemyTest : public runtest::RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        addFarmerFrames();
        // Every effect is let through: the clock moves a second per play.
        // (The player is shared by every test, so its clock never goes back.)
        SoundPlayer::sharedSoundPlayer()->setClock([](engine::TimeOfDay& now) {
            static long plays = 0;
            now.seconds = 2000000000L + plays++;
            now.microseconds = 0;
            return true;
        });
    }
    void TearDown() override
    {
        SoundPlayer::sharedSoundPlayer()->setClock(nullptr);
        RunTest::TearDown();
    }

    FarmerRun* startRun(bool tutorial = false)
    {
        mRun = FarmerRun::start(tutorial);
        return mRun;
    }
    Enemy* farmer() const { return mRun->farmer(); }
    runtest::TestCow* cow() const { return mRun->cow(); }

    void seconds(float s) { advance(s, kFrame); }
    // Steps frames until the condition holds, at most `limit` seconds.
    template <class Condition> bool waitFor(Condition condition, float limit = 200.f)
    {
        for (float t = 0.f; t < limit; t += kFrame) {
            if (condition()) return true;
            step(kFrame);
        }
        return condition();
    }
    // Until the farmer shows (or hides) himself.
    bool waitUntilShown(bool shown, float limit = 200.f)
    {
        return waitFor([&] { return farmer()->isShown() == shown; }, limit);
    }
    // Until he stands in place (shown and not driving).
    bool waitUntilPresent(float limit = 200.f)
    {
        return waitFor([&] { return farmer()->isShown() && !farmer()->isMoving(); }, limit);
    }
    // One whole visit: until he has come and gone again.
    void waitForVisit()
    {
        ASSERT_TRUE(waitUntilShown(true));
        ASSERT_TRUE(waitUntilShown(false));
    }
    void makeCowFall(bool falling)
    {
        cow()->jumpCount = falling ? 1 : 0;
        cow()->velocityY = falling ? -300.f : 0.f;
    }
    std::vector<std::string> playedEffects() const
    {
        std::vector<std::string> files;
        for (const auto& call : const_cast<EnemyTest*>(this)->audio().callsNamed("playEffect"))
            files.push_back(call.args.at(0));
        return files;
    }
    int timesPlayed(const std::string& file) const
    {
        int n = 0;
        for (const std::string& f : playedEffects())
            n += f == file ? 1 : 0;
        return n;
    }

    FarmerRun* mRun = nullptr;
};

// What sleep and wakeUp may change.
struct FarmerState {
    bool sleeping, sleepRequested, backOff, pending, attacking;
    float timer;
    bool operator==(const FarmerState& o) const
    {
        return sleeping == o.sleeping && sleepRequested == o.sleepRequested && backOff == o.backOff &&
               pending == o.pending && attacking == o.attacking && timer == o.timer;
    }
};

FarmerState stateOf(const Enemy* e)
{
    return {e->isSleeping(),      e->isSleepRequested(), e->isBackingOff(),
            e->isPendingAttack(), e->isAttacking(),      e->getTimer()};
}

} // namespace

TEST_F(EnemyTest, RunPutsItsFarmerBehindTheCowWaitingOffTheLeftEdge)
{
    ASSERT_NE(startRun(), nullptr);
    Enemy* enemy = farmer();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->getParent(), mRun);
    EXPECT_EQ(enemy->getZOrder(), 1);
    EXPECT_EQ(enemy->getPhysicsObjectType(), ePhysicsObjectEnemy);
    EXPECT_FALSE(enemy->isShown());
    EXPECT_FALSE(enemy->getShadow()->isVisible());
    EXPECT_EQ(enemy->getPosition(), Vec2(-150.f, 210.f));
    EXPECT_EQ(enemy->getShadow()->getPosition(), Vec2(-150.f, 85.f));
    EXPECT_EQ(enemy->getShadow()->getParent(), mRun->getShadowLayer());
    EXPECT_TRUE(enemy->isDeciding());
    // Set to come at the first tick.
    EXPECT_EQ(enemy->getTimer(), enemy->getNextShowTime());

    // Both bodies are farmer sensors owned by him: fork 165 x 5.4, tractor 150 x 270.
    for (b2Body* body : {enemy->getPitchforkBody(), enemy->getTractorBody()}) {
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(PhysicsObject::fromBody(body), enemy);
        const b2Fixture* fixture = body->GetFixtureList();
        ASSERT_NE(fixture, nullptr);
        EXPECT_TRUE(fixture->IsSensor());
        EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0004);
        EXPECT_EQ(fixture->GetFilterData().maskBits, 0x0003);
    }
    const b2AABB fork = enemy->getPitchforkBody()->GetFixtureList()->GetAABB(0);
    const b2AABB tractor = enemy->getTractorBody()->GetFixtureList()->GetAABB(0);
    EXPECT_NEAR((fork.upperBound.x - fork.lowerBound.x) * 32.f, 165.f + 0.64f, 0.05f);
    EXPECT_NEAR((tractor.upperBound.x - tractor.lowerBound.x) * 32.f, 150.f + 0.64f, 0.05f);
    EXPECT_NEAR((tractor.upperBound.y - tractor.lowerBound.y) * 32.f, 270.f + 0.64f, 0.05f);
}

TEST_F(EnemyTest, TutorialFarmerSleepsAndNeverComes)
{
    ASSERT_NE(startRun(true), nullptr);
    seconds(120.f);
    EXPECT_EQ(farmer()->getAppearances(), 0);
    EXPECT_FALSE(farmer()->isShown());
    EXPECT_TRUE(farmer()->isSleeping());
    EXPECT_TRUE(mRun->farmerCalls.empty());
}

TEST_F(EnemyTest, FirstVisitComesAtOnceMakesNoAttackAndIsNotAnnounced)
{
    LogCapture log;
    ASSERT_NE(startRun(), nullptr);
    seconds(1.f);
    EXPECT_TRUE(farmer()->isShown());
    EXPECT_TRUE(farmer()->getShadow()->isVisible());
    EXPECT_TRUE(farmer()->isMoving());
    EXPECT_EQ(farmer()->getAppearances(), 1);
    EXPECT_TRUE(log.contains("mNumberOfAttacks = 0, mNextShowTime 25.000000"));
    const std::vector<std::string> voices = playedEffects();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_TRUE(voices[0] == "farmer_dont_dare_cow.ogg" || voices[0] == "farmer_get_you.ogg") << voices[0];

    // Four seconds driving in, no time at all in place, four seconds driving off.
    seconds(4.f);
    EXPECT_EQ(farmer()->getPosition(), Vec2(90.f, 210.f));
    EXPECT_TRUE(farmer()->isLeaving());
    seconds(4.f);
    EXPECT_FALSE(farmer()->isShown());
    EXPECT_FALSE(farmer()->getShadow()->isVisible());
    EXPECT_EQ(farmer()->getPosition(), Vec2(90.f - 230.f, 210.f));
    EXPECT_EQ(farmer()->getAttacksDone(), 0);
    EXPECT_EQ(farmer()->getNumberOfAttacks(), 0);
    EXPECT_EQ(farmer()->getStayTime(), 5.f);
    EXPECT_TRUE(mRun->farmerCalls.empty());
    EXPECT_FALSE(log.contains("animateAttack"));
}

// Each visit allows one more attack (at most 6) and the next comes 2.5 s sooner (at least 5 s
// away), whatever the generator draws for his voices. In a 5 s stay he fits at most four
// attacks, because the timer stands still while he attacks.
TEST_F(EnemyTest, VisitsGrowToSixAttacksAndFiveSecondsAwayUnderAnySeed)
{
    struct Visit {
        int attacks;
        float nextShowTime;
        int warnings;
    };
    const Visit expected[] = {{0, 25.f, 0},  {1, 22.5f, 1}, {2, 20.f, 2}, {3, 17.5f, 3}, {4, 15.f, 4},
                              {5, 12.5f, 4}, {6, 10.f, 4},  {6, 7.5f, 4}, {6, 5.f, 4},   {6, 5.f, 4}};
    for (long seed : {1L, 77L, 20240601L}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RunTest::TearDown();
        SetUp();
        srand48(seed);
        ASSERT_NE(startRun(), nullptr);
        for (std::size_t v = 0; v < sizeof expected / sizeof expected[0]; ++v) {
            SCOPED_TRACE("visit " + std::to_string(v + 1));
            const std::size_t warningsBefore = static_cast<std::size_t>(mRun->count("warning"));
            waitForVisit();
            EXPECT_EQ(farmer()->getAppearances(), static_cast<int>(v) + 1);
            EXPECT_EQ(farmer()->getNumberOfAttacks(), expected[v].attacks);
            EXPECT_EQ(farmer()->getNextShowTime(), expected[v].nextShowTime);
            EXPECT_EQ(static_cast<std::size_t>(mRun->count("warning")) - warningsBefore,
                      static_cast<std::size_t>(expected[v].warnings));
            EXPECT_LE(farmer()->getNumberOfAttacks(), Enemy::kMaxAttacks);
            EXPECT_GE(farmer()->getNextShowTime(), Enemy::kMinAwayTime);
        }
        // Every visit after the first is announced and its end too.
        EXPECT_EQ(mRun->count("coming"), 9);
        EXPECT_EQ(mRun->count("backing off"), 9);
    }
}

TEST_F(EnemyTest, SecondVisitComesAfterTheAwayTimeAndWarnsASecondBeforeTheThrust)
{
    LogCapture log;
    ASSERT_NE(startRun(), nullptr);
    waitForVisit(); // hidden at 9 s, where the tick counts his first second away
    seconds(24.f);
    EXPECT_FALSE(farmer()->isShown()); // 25 s away is not yet more than 25
    seconds(1.f);
    EXPECT_TRUE(farmer()->isShown());
    EXPECT_EQ(mRun->farmerCalls, std::vector<std::string>{"coming"});
    EXPECT_TRUE(log.contains("mNumberOfAttacks = 1, mNextShowTime 22.500000"));

    // Arrived after 4 s; the tick of his arrival already warns.
    seconds(4.f);
    EXPECT_FALSE(farmer()->isMoving());
    EXPECT_EQ(mRun->count("warning"), 1);
    EXPECT_TRUE(farmer()->isAttacking());
    EXPECT_FALSE(log.contains("animateAttack"));
    seconds(1.f);
    EXPECT_TRUE(log.contains("animateAttack"));
    EXPECT_EQ(timesPlayed("swoosh.ogg"), 1);
    EXPECT_EQ(timesPlayed("farmer_weeh.ogg") + timesPlayed("farmer_waah.ogg"), 1);
}

TEST_F(EnemyTest, ThrustSweepsTheForkForwardAndBackWithTheWiderAttackFrames)
{
    ASSERT_NE(startRun(), nullptr);
    Enemy* enemy = farmer();
    enemy->animateAttack(0.f);
    EXPECT_EQ(enemy->getSprite()->getPosition(), Vec2(21.5f, 0.f));
    EXPECT_EQ(enemy->getSprite()->getContentSize().width, 343.f);

    float maxReach = 0.f;
    bool retracted = false;
    for (int frame = 0; frame < 64 && enemy->isThrusting(); ++frame) {
        step(kFrame);
        const float reach = enemy->getPitchforkReach();
        if (reach > 0.f && reach < maxReach) retracted = true;
        maxReach = std::max(maxReach, reach);
        // The fork body goes with the reach, 20 below the farmer's centre.
        enemy->updateBodyPosition(enemy->getPitchforkBody());
        const b2Vec2 at = enemy->getPitchforkBody()->GetPosition();
        EXPECT_NEAR(at.x * 32.f, enemy->getPositionX() + enemy->getPitchforkReach(), 1e-3f);
        EXPECT_NEAR(at.y * 32.f, enemy->getPositionY() - 20.f, 1e-3f);
    }
    EXPECT_GT(maxReach, 140.f);
    EXPECT_LT(maxReach, 140.f + 500.f * kFrame + 1e-3f);
    EXPECT_TRUE(retracted);
    // stopAttack: drive frames again at (0, 0), the fork back at the farmer.
    EXPECT_FALSE(enemy->isThrusting());
    EXPECT_EQ(enemy->getPitchforkReach(), 0.f);
    EXPECT_EQ(enemy->getSprite()->getPosition(), Vec2(0.f, 0.f));
    EXPECT_EQ(enemy->getSprite()->getContentSize().width, 300.f);
}

TEST_F(EnemyTest, AttackDueWhileTheCowFallsWaitsPastTheStayAndComesWhenItLands)
{
    LogCapture log;
    ASSERT_NE(startRun(), nullptr);
    waitForVisit();
    ASSERT_TRUE(waitUntilShown(true));
    makeCowFall(true);
    ASSERT_TRUE(waitUntilPresent());
    EXPECT_TRUE(farmer()->isPendingAttack());
    EXPECT_TRUE(log.contains("PendingAttack = true"));
    EXPECT_EQ(mRun->count("warning"), 0);

    // Long past his 5 s stay he still waits for the cow.
    seconds(12.f);
    EXPECT_TRUE(farmer()->isShown());
    EXPECT_FALSE(farmer()->isLeaving());
    EXPECT_EQ(mRun->count("warning"), 0);

    // Rising is not falling.
    cow()->velocityY = 200.f;
    seconds(1.f);
    EXPECT_EQ(mRun->count("warning"), 1);
    EXPECT_FALSE(farmer()->isPendingAttack());
    EXPECT_EQ(farmer()->getAttacksDone(), 1);
}

TEST_F(EnemyTest, BackOffOrSleepCancelsAPendingAttack)
{
    for (bool bySleep : {false, true}) {
        SCOPED_TRACE(bySleep ? "sleep" : "backOff");
        RunTest::TearDown();
        SetUp();
        ASSERT_NE(startRun(), nullptr);
        waitForVisit();
        ASSERT_TRUE(waitUntilShown(true));
        makeCowFall(true);
        ASSERT_TRUE(waitUntilPresent());
        ASSERT_TRUE(farmer()->isPendingAttack());
        if (bySleep)
            farmer()->sleep();
        else
            farmer()->backOff(false);
        EXPECT_FALSE(farmer()->isPendingAttack());
        makeCowFall(false);
        seconds(1.f);
        EXPECT_TRUE(farmer()->isLeaving());
        ASSERT_TRUE(waitUntilShown(false));
        EXPECT_EQ(mRun->count("warning"), 0);
        EXPECT_EQ(farmer()->isSleeping(), bySleep);
    }
}

TEST_F(EnemyTest, BackOffWithExplosionWhileDrivingInBlowsUpAsHeLeaves)
{
    LogCapture log;
    ASSERT_NE(startRun(), nullptr);
    seconds(2.f); // driving in
    farmer()->backOff(true);
    EXPECT_TRUE(log.contains("backOff called"));
    EXPECT_TRUE(farmer()->isExplodePending());
    EXPECT_EQ(timesPlayed("boom.ogg"), 0);
    seconds(3.f); // arrived at 5 s, and the tick at 5 s sends him off
    EXPECT_TRUE(farmer()->isLeaving());
    EXPECT_FALSE(farmer()->isExplodePending());
    EXPECT_FALSE(farmer()->isBackingOff());
    EXPECT_EQ(timesPlayed("boom.ogg"), 1);
    seconds(0.5f);
    EXPECT_EQ(timesPlayed("farmer_oh_no.ogg"), 1);
    EXPECT_EQ(farmer()->getBreakdowns(), 1);
}

TEST_F(EnemyTest, BackOffWithExplosionWhileLeavingBlowsUpAtOnceAndAwayDoesNothing)
{
    LogCapture log;
    ASSERT_NE(startRun(), nullptr);
    seconds(6.f);
    ASSERT_TRUE(farmer()->isLeaving());
    farmer()->backOff(true);
    EXPECT_EQ(timesPlayed("boom.ogg"), 1);
    EXPECT_FALSE(farmer()->isExplodePending());

    ASSERT_TRUE(waitUntilShown(false));
    log.clear();
    const FarmerState away = stateOf(farmer());
    farmer()->backOff(true);
    EXPECT_FALSE(log.contains("backOff called"));
    EXPECT_TRUE(stateOf(farmer()) == away);
    EXPECT_FALSE(farmer()->isExplodePending());
    EXPECT_EQ(timesPlayed("boom.ogg"), 1);
}

// A back-off asked for while he already drives off, or by a sleep taken back before it
// began, does not carry over: his next visit stays and attacks as usual.
TEST_F(EnemyTest, LeftOverBackOffDoesNotCancelTheNextVisit)
{
    for (bool bySleep : {false, true}) {
        SCOPED_TRACE(bySleep ? "sleep taken back" : "backOff while leaving");
        RunTest::TearDown();
        SetUp();
        ASSERT_NE(startRun(), nullptr);
        if (bySleep) {
            waitForVisit();
            farmer()->sleep();
            seconds(3.f);
            farmer()->wakeUp();
        } else {
            seconds(6.f);
            ASSERT_TRUE(farmer()->isLeaving());
            farmer()->backOff(false);
            ASSERT_TRUE(waitUntilShown(false));
        }
        ASSERT_TRUE(waitUntilShown(true));
        ASSERT_TRUE(waitUntilPresent());
        EXPECT_EQ(mRun->count("warning"), 1);
        EXPECT_FALSE(farmer()->isLeaving());
    }
}

TEST_F(EnemyTest, EngineBlastGrowsTurnsFadesAndGoesAwayOverTheCow)
{
    ASSERT_NE(startRun(), nullptr);
    farmer()->setPosition(Vec2(90.f, 210.f));
    engine::Node* top = mRun->getLayerPlayerTop();
    const std::size_t before = top->getChildrenCount();
    farmer()->showEngineExplode();
    ASSERT_EQ(top->getChildrenCount(), before + 2);

    ParticleBlast* dust = nullptr;
    engine::Sprite* blast = nullptr;
    for (engine::Node* child : top->getChildren()) {
        if (auto* d = dynamic_cast<ParticleBlast*>(child)) dust = d;
        if (auto* s = dynamic_cast<engine::Sprite*>(child)) blast = s;
    }
    ASSERT_NE(dust, nullptr);
    ASSERT_NE(blast, nullptr);
    // (x + 10, y - 180) taken in the farmer's own space.
    const Vec2 expected = top->convertToNodeSpace(farmer()->convertToWorldSpace(Vec2(100.f, 30.f)));
    EXPECT_EQ(blast->getPosition(), expected);
    EXPECT_EQ(dust->getPosition(), expected);
    EXPECT_EQ(dust->positionType, engine::ParticleSystem::PositionType::eGrouped);
    EXPECT_TRUE(dust->autoRemoveOnFinish);
    EXPECT_EQ(blast->getScale(), 0.f);

    blast->retain();
    seconds(0.2f);
    EXPECT_NEAR(blast->getScale(), 1.9f, 0.05f);
    EXPECT_NEAR(blast->getRotation(), 49.f, 1.f);
    EXPECT_GT(blast->getOpacity(), 240); // only starting to fade
    seconds(0.25f);
    EXPECT_EQ(blast->getParent(), nullptr);
    EXPECT_EQ(blast->getScale(), 3.8f);
    blast->release();

    seconds(5.f);
    EXPECT_EQ(top->getChildrenCount(), before); // the dust has finished and gone too
}

TEST_F(EnemyTest, FirstBreakdownSaysOhNoThenTheDrawChooses)
{
    ASSERT_NE(startRun(), nullptr);
    for (long seed : {1L, 2L, 3L, 4L, 5L, 6L}) {
        srand48(seed);
        const bool odd = (lrand48() & 1) != 0;
        srand48(seed);
        const int breakdowns = farmer()->getBreakdowns();
        audio().clearCalls();
        farmer()->playBreakDownSound(0.f);
        const std::string expected = breakdowns > 0 && odd ? "farmer_not_again.ogg" : "farmer_oh_no.ogg";
        EXPECT_EQ(playedEffects(), std::vector<std::string>{expected}) << "seed " << seed;
        EXPECT_EQ(farmer()->getBreakdowns(), breakdowns + 1);
    }
}

// Put to sleep while driving in, he turns round at the first tick after arriving, sleeps
// once he is gone and, woken, is due at once: his timer was 0, so he kept his away time.
TEST_F(EnemyTest, SleepWhileDrivingInLeavesOnArrivalThenSleepsUntilWakeUp)
{
    LogCapture log;
    ASSERT_NE(startRun(), nullptr);
    waitForVisit();
    ASSERT_TRUE(waitUntilShown(true));
    ASSERT_EQ(farmer()->getTimer(), 0.f);
    farmer()->sleep();
    EXPECT_TRUE(log.contains("sleep called"));
    EXPECT_TRUE(farmer()->isSleepRequested());
    EXPECT_TRUE(farmer()->isBackingOff());
    // He arrives 4 s after showing and turns round in the same moment.
    seconds(4.f - kFrame);
    EXPECT_FALSE(farmer()->isLeaving());
    seconds(kFrame);
    EXPECT_TRUE(farmer()->isLeaving());
    EXPECT_EQ(farmer()->getPosition(), Vec2(90.f, 210.f));
    EXPECT_EQ(mRun->count("warning"), 0);
    ASSERT_TRUE(waitUntilShown(false));
    EXPECT_TRUE(farmer()->isSleeping());
    EXPECT_FALSE(farmer()->isSleepRequested());
    EXPECT_FALSE(farmer()->isDeciding());

    seconds(100.f);
    EXPECT_FALSE(farmer()->isShown());
    const int appearances = farmer()->getAppearances();

    farmer()->wakeUp();
    EXPECT_TRUE(log.contains("wakeUp called"));
    EXPECT_FALSE(farmer()->isSleeping());
    EXPECT_FALSE(farmer()->isBackingOff());
    EXPECT_TRUE(farmer()->isDeciding());
    EXPECT_EQ(farmer()->getTimer(), farmer()->getNextShowTime());
    seconds(1.f);
    EXPECT_TRUE(farmer()->isShown());
    EXPECT_EQ(farmer()->getAppearances(), appearances + 1);
}

TEST_F(EnemyTest, SleepWhileAwayTakesThePlaceOfTheNextVisit)
{
    ASSERT_NE(startRun(), nullptr);
    waitForVisit();
    seconds(3.f);
    farmer()->sleep();
    EXPECT_EQ(farmer()->getTimer(), 4.f);
    seconds(60.f);
    EXPECT_EQ(farmer()->getAppearances(), 1);
    EXPECT_TRUE(farmer()->isSleeping());
    EXPECT_FALSE(farmer()->isShown());

    // Woken, he is due at once: his timer at the sleep was past his away time.
    farmer()->wakeUp();
    seconds(1.f);
    EXPECT_TRUE(farmer()->isShown());
    EXPECT_EQ(farmer()->getAppearances(), 2);
}

TEST_F(EnemyTest, SleepTwiceOrWakeUpWithoutSleepChangesNothing)
{
    ASSERT_NE(startRun(), nullptr);
    waitForVisit();
    seconds(2.f);

    const FarmerState awake = stateOf(farmer());
    farmer()->wakeUp();
    EXPECT_TRUE(stateOf(farmer()) == awake);

    farmer()->sleep();
    seconds(3.f);
    const FarmerState requested = stateOf(farmer());
    farmer()->sleep();
    EXPECT_TRUE(stateOf(farmer()) == requested);

    // A wake-up before the sleep took effect only takes the request back.
    farmer()->wakeUp();
    EXPECT_FALSE(farmer()->isSleepRequested());
    EXPECT_FALSE(farmer()->isSleeping());
}

// A stand-in for the items the tractor meets, counting the hits it takes.
class HitCounter : public PhysicsObject {
public:
    HitCounter(GameInterface* run, int type) : PhysicsObject(run), mType(type) {}
    int getPhysicsObjectType() const override { return mType; }
    void hitDestory() override { ++hits; }
    bool isDestroyed() const override { return destroyed; }
    int hits = 0;
    bool destroyed = false;

private:
    int mType;
};

TEST_F(EnemyTest, TractorSmashesObstaclesAndTrampolinesOnlyWhileShown)
{
    ASSERT_NE(startRun(), nullptr);
    Enemy* enemy = farmer();
    for (int type = ePhysicsObjectNone; type <= ePhysicsObjectLetter; ++type) {
        for (bool shown : {false, true}) {
            HitCounter item(mRun, type);
            enemy->setVisible(shown);
            enemy->beginContact(&item, nullptr, enemy->getTractorBody());
            const bool smashes = shown && (type == ePhysicsObjectObstacle || type == ePhysicsObjectJumper);
            EXPECT_EQ(item.hits, smashes ? 1 : 0) << "type " << type << (shown ? " shown" : " hidden");
        }
    }
    HitCounter broken(mRun, ePhysicsObjectObstacle);
    broken.destroyed = true;
    enemy->setVisible(true);
    enemy->beginContact(&broken, nullptr, enemy->getTractorBody());
    EXPECT_EQ(broken.hits, 0);
}

// The tractor through the world: it meets an obstacle that it drives into.
TEST_F(EnemyTest, TractorBreaksWhatItDrivesIntoThroughTheWorld)
{
    ASSERT_NE(startRun(), nullptr);
    mRun->stopScrolling(); // the block stays where it is put
    auto* item = new HitCounter(mRun, ePhysicsObjectObstacle);
    item->autorelease();
    mRun->getItemsLayer()->addChild(item);
    item->setPosition(Vec2(40.f, 117.f));
    // A body of its own, like an obstacle's.
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(40.f / 32.f, 117.f / 32.f);
    def.userData.pointer = reinterpret_cast<uintptr_t>(item);
    b2Body* body = mRun->getPhysicsWorld()->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(1.f, 1.f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.isSensor = true;
    fixture.filter.categoryBits = kFilterItem.category;
    fixture.filter.maskBits = kFilterItem.mask;
    body->CreateFixture(&fixture);
    item->retain();

    seconds(1.f); // waiting off the edge
    EXPECT_EQ(item->hits, 0);
    seconds(4.f); // driving in over it
    EXPECT_EQ(item->hits, 1);

    item->removeFromParent();
    body->GetUserData().pointer = 0;
    mRun->getPhysicsWorld()->DestroyBody(body);
    item->release();
}

// With the real cow standing on a block, the tractor smashing the block drops the cow.
TEST_F(EnemyTest, CowStandingOnWhatTheTractorSmashesFalls)
{
    ASSERT_NE(startRun(), nullptr);
    for (const char* prefix : {"player_run_", "player_fly_", "player_jump_", "player_slide_",
                               "player_slide_start_", "player_slide_end_", "player_hit_"})
        for (int n = 1; n <= 12; ++n)
            runtest::addFrame(Utils::getFrameName(prefix, n), 160.f, 130.f);
    runtest::addFrame("milk.png", 32.f, 32.f);
    Player* cow = Player::create(mRun, 320.f, 266.f, 75.f);
    ASSERT_NE(cow, nullptr);
    mRun->addChild(cow, 6);
    Enemy* enemy = Enemy::create(mRun, 90.f, 210.f, cow);
    mRun->addChild(enemy, 1);
    enemy->setVisible(true);

    // A block under the cow's feet.
    HitCounter block(mRun, ePhysicsObjectObstacle);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* blockBody = mRun->getPhysicsWorld()->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(1.6f, 1.6f, b2Vec2(266.f / 32.f, 0.f), 0.f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.isSensor = true;
    blockBody->CreateFixture(&fixture);
    cow->updateBodyPosition(cow->getFeetBody());
    cow->beginContact(&block, blockBody, cow->getFeetBody());
    ASSERT_EQ(cow->getJumpCount(), 0);
    ASSERT_FALSE(cow->isFreeFalling());

    enemy->beginContact(&block, blockBody, enemy->getTractorBody());
    EXPECT_EQ(block.hits, 1);
    EXPECT_TRUE(cow->isFreeFalling());
    EXPECT_EQ(cow->getGroundY(), 75.f);

    mRun->getPhysicsWorld()->DestroyBody(blockBody);
    cow->destroy(true);
}

TEST_F(EnemyTest, DestroyTakesBothBodiesAndTheNodeAway)
{
    ASSERT_NE(startRun(), nullptr);
    Enemy* enemy = Enemy::create(mRun, 90.f, 210.f, cow());
    mRun->addChild(enemy, 1);
    const int bodies = mRun->getPhysicsWorld()->GetBodyCount();
    enemy->retain();
    enemy->destroy(true);
    EXPECT_EQ(mRun->getPhysicsWorld()->GetBodyCount(), bodies - 2);
    EXPECT_EQ(enemy->getPitchforkBody(), nullptr);
    EXPECT_EQ(enemy->getTractorBody(), nullptr);
    EXPECT_EQ(enemy->getParent(), nullptr);
    enemy->destroy(true); // again: nothing left to do
    enemy->release();
}
