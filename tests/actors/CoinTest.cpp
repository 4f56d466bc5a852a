/*
 * Puts coins into a test run, steps it frame by frame and checks them from creation to removal:
 * touched by the cow, flying to the counter, dropped at the left edge, drawn by the magnet. The
 * fixture stops the world, so an untouched coin keeps its x and positions can be compared with
 * exact numbers. The live count and the score belong to the run, so tests read them from there
 * after stepping. The last test uses another fixture, where the cow runs into the coins.
 */
#include "Classes/actors/Coin.h"
#include "Classes/kit/GameScore.h"
#include "Classes/kit/Utils.h"
#include "Classes/run/GameHud.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/level/ItemsTestRun.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;
using itemstest::ItemsTest;

namespace {

class CoinTest : public ItemsTest {
protected:
    void SetUp() override
    {
        ItemsTest::SetUp();
        stopWorld();
    }
    // Coins of another size, on the same atlas.
    void resizeCoins(float size)
    {
        engine::Texture2D* atlas = run()->getBatchNodeItems()->getTexture();
        // Replaces the twelve spin pictures in the shared frame cache, so it has to run before the
        // coin is created. Each rectangle starts at its own x, which keeps the pictures distinct
        // although they share an atlas and a size.
        for (int n = 1; n <= 12; ++n)
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::createWithTexture(atlas,
                                                       engine::Rect(static_cast<float>(n), 0.f, size, size)),
                Utils::getFrameName("coin_spin_", n));
    }
    // A coin centred at `centre` of the items layer.
    Coin* coinAt(const Vec2& centre, float size = 40.f)
    {
        // Coin::create takes the left edge, not the centre, so half the width comes off: centre
        // 266 at width 40 passes 246. The size must match the loaded frames, or the coin lands off
        // centre.
        return place(Coin::create(run(), centre.x - size / 2.f, centre.y, 0));
    }
    float coinsCounted() const { return run()->mCoinsScore->getTargetValue(); }
    int cowContacts(const std::string& prefix) const
    {
        // A backward search from position 0 can match only there, so this counts the events that
        // begin with the prefix. Clear the log first to count a single frame.
        return static_cast<int>(std::count_if(runtest::events().begin(), runtest::events().end(),
                                              [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }
};

TEST_F(CoinTest, SpinsInTheItemBatchBesideItsNodeAndIsCountedLive)
{
    Coin* coin = place(Coin::create(run(), 500.f, 200.f, 3));
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getPhysicsObjectType(), ePhysicsObjectCoin);
    EXPECT_EQ(coin->getPosition(), Vec2(520.f, 200.f));
    EXPECT_EQ(coin->getSprite()->getParent(), run()->getBatchNodeItems());
    EXPECT_EQ(coin->getSprite()->getPosition(), coin->getPosition());
    EXPECT_EQ(run()->mCoinCount, 1);
    coin->setPosition(Vec2(600.f, 210.f));
    EXPECT_EQ(coin->getSprite()->getPosition(), Vec2(600.f, 210.f));
    // The spin starts three frames on.
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    frames(1);
    // The coin was created with 3, and picture 10 of 12 is expected: three steps on from 10 the
    // cycle is back at 1.
    EXPECT_TRUE(coin->getSprite()->isFrameDisplayed(cache->spriteFrameByName("coin_spin_10.png")));
    coin->destroy(true);
    frames(1);
    EXPECT_EQ(run()->mCoinCount, 0);
}

// The score goes up per coin, not per contact: four sensors report the coin in one step, yet one
// point and one sound are expected. The 60 further frames show that nothing is added later.
TEST_F(CoinTest, FourBodiesOfTheCowTouchingItInOneFrameAddOneCoin)
{
    // A coin big enough to overlap the head, torso, feet and main sensors at once.
    resizeCoins(80.f);
    Coin* coin = coinAt(Vec2(266.f, 120.f), 80.f);
    runtest::events().clear();
    frames(1);
    EXPECT_EQ(cowContacts("cow:begin:?:"), 4) << "every sensor met it";
    EXPECT_TRUE(coin->isCollected());
    EXPECT_EQ(coinsCounted(), 1.f);
    EXPECT_EQ(plays("coin.wav"), 1u);
    frames(60);
    EXPECT_EQ(coinsCounted(), 1.f);
}

TEST_F(CoinTest, TakenCoinFliesToTheCounterFadingAndIsCountedLiveUntilItEnds)
{
    Coin* coin = coinAt(Vec2(266.f, 120.f));
    frames(1);
    ASSERT_TRUE(coin->isCollected());
    engine::Sprite* sprite = coin->getSprite();
    EXPECT_EQ(sprite->getParent(), run()->getGameHud());
    EXPECT_NEAR(sprite->getPositionX(), 266.f, 0.01f) << "it keeps its place on screen";
    EXPECT_NEAR(sprite->getPositionY(), 120.f, 0.01f);
    // A taken coin stays in the live count while its sprite flies; the count drops only once the
    // flight is over.
    EXPECT_EQ(run()->mCoinCount, 1);
    // The node stays behind; its picture no longer follows it.
    coin->setPosition(Vec2(700.f, 700.f));
    EXPECT_NE(sprite->getPosition(), Vec2(700.f, 700.f));

    frames(1);
    // Box2D cannot destroy a body during its own step, where contacts are reported, so the body is
    // looked for one frame after the touch.
    EXPECT_EQ(coin->getBody(), nullptr) << "the body goes as the flight starts";
    // The sprite loses its parent when the flight ends; this reference keeps it readable until the
    // release below.
    sprite->retain();
    frames(26);
    EXPECT_NEAR(sprite->getPositionX(), 30.f, 0.01f);
    EXPECT_NEAR(sprite->getPositionY(), run()->getRealH() - 30.f, 0.01f);
    // The fade stops at about half of 255, so the sprite is still visible when it reaches the
    // counter.
    EXPECT_EQ(sprite->getOpacity(), 128);
    frames(2);
    EXPECT_EQ(sprite->getParent(), nullptr);
    EXPECT_EQ(run()->mCoinCount, 0);
    sprite->release();
}

TEST_F(CoinTest, CoinsThatLeaveOnTheLeftAreRemovedAtTheirNextCheck)
{
    struct Case {
        float rightEdge;
        bool removed;
    };
    for (const Case& c : {Case{-31.f, true}, Case{-29.f, false}}) {
        SCOPED_TRACE(c.rightEdge);
        // The limit lies between the two cases, at a right edge near -30. Half of the 40 px width
        // comes off to get the centre: -31 gives -51.
        Coin* coin = coinAt(Vec2(c.rightEdge - 20.f, 300.f));
        coin->retain();
        // 20 frames end before the coin's 0.5 s check and 34 end after it, so even a coin past the
        // limit is still there at first.
        frames(20);
        EXPECT_NE(coin->getParent(), nullptr);
        frames(14);
        EXPECT_EQ(coin->getParent() == nullptr, c.removed);
        EXPECT_EQ(coin->getSprite()->getParent() == nullptr, c.removed);
        coin->destroy(true);
        coin->release();
    }
    frames(1);
    EXPECT_EQ(run()->mCoinCount, 0);
}

TEST_F(CoinTest, MagnetTakesHoldOfCoinsLessThan930PixelsInAtTheirNextCheck)
{
    run()->mHasMagnet = true;
    // The right edge decides, not the centre: 929 puts the centre at 909 and is caught, 931 puts
    // it at 911 and is not.
    Coin* near = coinAt(Vec2(929.f - 20.f, 125.f));
    Coin* far = coinAt(Vec2(931.f - 20.f, 125.f));
    frames(20);
    EXPECT_FALSE(near->isMagnetPulling()) << "only at the 0.5 s check";
    EXPECT_EQ(near->getPositionX(), 909.f);
    frames(14);
    EXPECT_TRUE(near->isMagnetPulling());
    EXPECT_FALSE(far->isMagnetPulling());
    EXPECT_LT(near->getPositionX(), 909.f);
    EXPECT_EQ(far->getPositionX(), 911.f);
    // Pulled in, it is taken by the cow.
    advance(3.f);
    EXPECT_TRUE(near->isCollected());
    EXPECT_FALSE(far->isCollected());
}

TEST_F(CoinTest, MagnetPullGrowsAsTheCoinNearsAndNeverOvershootsTheCowsHeight)
{
    // The local hides the method of the same name already in its own initialiser, hence this->.
    const Vec2 cow = this->cow()->getPosition();
    struct Case {
        const char* name;
        Vec2 offset; // from the cow
        float dt;
        Vec2 moved;
    };
    // Leftward speed is 75000 / distance: 300 px away gives 250 px/s, so 25 px in 0.1 s. Height
    // closes at 300 px/s, is left alone at 35 px off, and is capped at the gap: 40 px off with dt
    // 1 moves 40, not 300. Distance 0 must not divide.
    const Case cases[] = {
        {"300 px ahead", {300.f, 0.f}, 0.1f, {-25.f, 0.f}},
        {"100 px ahead", {100.f, 0.f}, 0.1f, {-75.f, 0.f}},
        {"200 px above", {0.f, 200.f}, 0.1f, {-37.5f, -30.f}},
        {"200 px below", {0.f, -200.f}, 0.1f, {-37.5f, 30.f}},
        {"inside the height band",
         {100.f, 35.f},
         0.1f,
         {-75000.f / std::sqrt(100.f * 100.f + 35.f * 35.f) * 0.1f, 0.f}},
        {"would overshoot above", {0.f, 40.f}, 1.f, {-1875.f, -40.f}},
        {"would overshoot below", {0.f, -40.f}, 1.f, {-1875.f, 40.f}},
        {"on the cow", {0.f, 0.f}, 0.1f, {0.f, 0.f}},
        {"800 px ahead", {800.f, 0.f}, 0.1f, {0.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Coin* coin = coinAt(cow + c.offset);
        // Scheduled by hand and then called directly with a chosen dt, so no frame runs in between
        // and isScheduled shows whether the update ended itself.
        coin->schedule(&Coin::animatedMagentUpdate, 0.f);
        const Vec2 before = coin->getPosition();
        coin->animatedMagentUpdate(c.dt);
        const Vec2 moved = coin->getPosition() - before;
        EXPECT_NEAR(moved.x, c.moved.x, 0.01f);
        EXPECT_NEAR(moved.y, c.moved.y, 0.01f);
        EXPECT_FALSE(std::isnan(coin->getPositionX()));
        EXPECT_EQ(coin->isScheduled(&Coin::animatedMagentUpdate), c.offset.x < 800.f);
        coin->destroy(true);
    }
}

TEST_F(CoinTest, PullStopsForACoinOffTheLeftEdge)
{
    Coin* coin = coinAt(Vec2(-60.f, 125.f));
    coin->schedule(&Coin::animatedMagentUpdate, 0.f);
    coin->animatedMagentUpdate(0.1f);
    EXPECT_EQ(coin->getPosition(), Vec2(-60.f, 125.f));
    EXPECT_FALSE(coin->isScheduled(&Coin::animatedMagentUpdate));
}

using CoinWithCowTest = itemstest::ItemsWithCowTest;

TEST_F(CoinWithCowTest, CowRunningThroughARowOfCoinsTakesEachOnce)
{
    const float height = cow().getPositionY();
    std::vector<Coin*> row;
    for (int i = 0; i < 6; ++i) {
        // Left edges 45 px apart leave 5 px between coins 40 px wide.
        row.push_back(place(Coin::create(&run(), 500.f + 45.f * static_cast<float>(i), height, i)));
        row.back()->retain();
    }
    advance(2.f);
    for (Coin* coin : row) {
        EXPECT_TRUE(coin->isCollected());
        EXPECT_EQ(coin->getParent(), nullptr) << "it ended after its flight";
        coin->release();
    }
    EXPECT_EQ(effectsPlayed("coin.ogg"), 6u);
}

} // namespace
