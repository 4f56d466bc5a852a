/*
 * Checks the bull in a game scene: its size, shadow and body, the pace of its legs, what it breaks
 * and how it leaves. SetUp registers the pictures and starts a BullRun, and bringInBull places the
 * bull left of the screen. HitCounter items stand in for the things it meets and count their hits;
 * contacts are either handed straight to beginContact or come about in the physics world while the
 * bull rides past. The leg loop is expected to be the sprite's one running action throughout.
 */
#include "Classes/actors/Bull.h"

#include "Classes/actors/AnimalDuck.h"
#include "Classes/actors/Enemy.h"
#include "Classes/kit/Utils.h"
#include "Classes/level/Cage.h"
#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/run/RunTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using engine::Vec2;

namespace {

constexpr float kFrame = 1.f / 64.f;

// The bull's pictures at the drawing's size, 220 x 160 (shown at 1.2).
void addBullFrames()
{
    for (int n = 1; n <= 16; ++n)
        runtest::addFrame(Utils::getFrameName("bull_run_", n), 220.f, 160.f);
    runtest::addFrame("shadow.png", 120.f, 28.f);
}

class BullRun : public runtest::TestRun {
public:
    BullRun() : TestRun(true) {}
    static BullRun* start()
    {
        auto* run = new BullRun();
        if (!run->init()) {
            delete run;
            return nullptr;
        }
        run->autorelease();
        engine::Director::getInstance()->runWithScene(sceneWithRun(run));
        // Frees what the first frame autoreleases; the run was autoreleased before this pool
        // existed and is not among it.
        engine::ScopedAutoreleasePool framePool;
        engine::Director::getInstance()->mainLoop(0.f);
        return run;
    }

protected:
    // The farmer stays away: his tractor would smash the test's items too.
    void addEnemy() override
    {
        GameScene::addEnemy();
        if (mEnemy) mEnemy->sleep();
    }

public:
    bool isRegistered(PlayerInterface* runner) const
    {
        // Compares addresses only, so it also answers for a bull that has been destroyed.
        return std::find(mPlayers.begin(), mPlayers.end(), runner) != mPlayers.end();
    }
};

// An item of any kind, with an item's sensor, counting the hits it takes.
class HitCounter : public PhysicsObject {
public:
    HitCounter(GameInterface* run, int type) : PhysicsObject(run), mType(type) {}
    // The body belongs to the item, so it leaves the physics world together with it.
    ~HitCounter() override { destroyBody(mBody); }
    static HitCounter* create(GameInterface* run, int type, const Vec2& position)
    {
        auto* item = new HitCounter(run, type);
        item->autorelease();
        item->setPosition(position);
        item->mBody = item->createBody(position);
        // Coins and letters get the pick-up filter and every other type the item filter, so that
        // the ride meets them through the same filters as a runner would.
        item->addBoxFixture(item->mBody, 100.f, 100.f,
                            type == ePhysicsObjectCoin || type == ePhysicsObjectLetter ? kFilterPickUp
                                                                                       : kFilterItem);
        return item;
    }
    int getPhysicsObjectType() const override { return mType; }
    // A hit does not set destroyed, so a second hit would be counted too. A count of 1 therefore
    // shows that the bull struck once, not that the item refused the rest.
    void hitDestory() override { ++hits; }
    bool isDestroyed() const override { return destroyed; }
    b2Body* getBody() const override { return mBody; }
    int hits = 0;
    bool destroyed = false;

private:
    int mType;
    b2Body* mBody = nullptr;
};

class BullTest : public runtest::RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        addBullFrames();
        mRun = BullRun::start();
        ASSERT_NE(mRun, nullptr);
    }
    void seconds(float s) { advance(s, kFrame); }
    // The bull as the cow brings it in: from x -230 on the ground.
    Bull* bringInBull()
    {
        // 75 is the height of the feet; with half the bull's height, 96, its centre comes to 171.
        Bull* bull = Bull::create(mRun, 320.f, -230.f, 75.f);
        mRun->addChild(bull, 5);
        return bull;
    }

    BullRun* mRun = nullptr;
};

} // namespace

TEST_F(BullTest, BullStandsOnTheGroundWithItsShadowAndARunnerBodyOverItsBack)
{
    Bull* bull = bringInBull();
    ASSERT_NE(bull, nullptr);
    EXPECT_EQ(bull->getSprite()->getScale(), 1.2f);
    // Half of the picture's 160 at scale 1.2.
    EXPECT_FLOAT_EQ(bull->getHalfHeight(), 96.f);
    EXPECT_EQ(bull->getPosition(), Vec2(-230.f, 171.f));
    EXPECT_TRUE(mRun->isRegistered(bull));
    EXPECT_EQ(bull->getAnimalType(), eAnimalBull);
    EXPECT_EQ(bull->getPhysicsObjectType(), ePhysicsObjectNone);
    EXPECT_TRUE(bull->isInCage()); // the run's shelter and rescue walks pass it over

    engine::Sprite* shadow = bull->getShadow();
    EXPECT_EQ(shadow->getParent(), mRun->getShadowLayer());
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_EQ(shadow->getOpacity(), 80);
    EXPECT_EQ(shadow->getScaleX(), 2.5f);
    EXPECT_EQ(shadow->getScaleY(), 1.2f);
    EXPECT_EQ(shadow->getPosition(), Vec2(-230.f, 80.f));
    bull->setPosition(Vec2(100.f, 300.f));
    // The shadow goes along sideways but keeps its height of 80, though the bull is now at 300.
    EXPECT_EQ(shadow->getPosition(), Vec2(100.f, 80.f));

    b2Body* body = bull->getBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(PhysicsObject::fromBody(body), bull);
    const b2Fixture* fixture = body->GetFixtureList();
    EXPECT_TRUE(fixture->IsSensor());
    EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0001);
    EXPECT_EQ(fixture->GetFilterData().maskBits, 0x0006);
    const auto* box = static_cast<const b2PolygonShape*>(fixture->GetShape());
    // The shown size is 264 by 192, so the body is 198 wide and 230.4 high: narrower than the bull
    // but taller.
    EXPECT_NEAR((box->m_vertices[2].x - box->m_vertices[0].x) * 32.f, 0.75f * 264.f, 1e-3f);
    EXPECT_NEAR((box->m_vertices[2].y - box->m_vertices[0].y) * 32.f, 1.2f * 192.f, 1e-3f);
    bull->updateBodyPosition(body);
    // The body sits 20 right of and 35 above the bull: 100 + 20 and 300 + 35.
    EXPECT_NEAR(body->GetPosition().x * 32.f, 120.f, 1e-3f);
    EXPECT_NEAR(body->GetPosition().y * 32.f, 335.f, 1e-3f);
}

TEST_F(BullTest, LegsFollowTheRunSpeedDownToASixtiethOfASecond)
{
    Bull* bull = bringInBull();
    const struct {
        float speed;
        float delay;
    } cases[] = {
        {320.f, 7.8f / 320.f}, {400.f, 7.8f / 400.f}, {468.f, 1.f / 60.f}, {544.f, 1.f / 60.f}, {0.f, 1.f}};
    // 468 is where the floor begins, as 7.8 / 468 is exactly 1/60. At 544 the quotient would be
    // 0.0143, so the floor holds, and standing still gives 1 in place of a division by zero.
    for (const auto& c : cases) {
        bull->updateSpeed(c.speed);
        EXPECT_FLOAT_EQ(bull->getRunAnimation()->getDelayPerUnit(), c.delay) << "speed " << c.speed;
        EXPECT_EQ(bull->getSpeed(), c.speed);
    }
    EXPECT_EQ(bull->getRunAnimation()->getFrames().size(), 16u);
    // Five changes of speed must not pile up loops on the sprite.
    EXPECT_EQ(bull->getSprite()->numberOfRunningActions(), 1u);
}

TEST_F(BullTest, BreaksObstaclesCagesAndTrampolinesButNothingElse)
{
    Bull* bull = bringInBull();
    // Walks the type numbers from first to last, so a new type placed between these two is covered
    // too and is expected to be left alone.
    for (int type = ePhysicsObjectNone; type <= ePhysicsObjectLetter; ++type) {
        for (bool destroyed : {false, true}) {
            HitCounter* item = HitCounter::create(mRun, type, Vec2(0.f, 0.f));
            item->destroyed = destroyed;
            // Called directly with no physics step, so the result depends on the type and the
            // destroyed flag and not on positions or filters.
            bull->beginContact(item, item->getBody(), bull->getBody());
            const bool breaks = !destroyed && (type == ePhysicsObjectObstacle || type == ePhysicsObjectCage ||
                                               type == ePhysicsObjectJumper);
            EXPECT_EQ(item->hits, breaks ? 1 : 0) << "type " << type << (destroyed ? " destroyed" : "");
        }
    }
    bull->beginContact(nullptr, nullptr, bull->getBody()); // a contact without an owner is nothing
}

// The ride as the cow runs it: in to x 286 in 1.1 s, off to x 1080 in 3 s, then gone. The
// world scrolls past; the bull breaks what it meets on the way and ignores the rest.
TEST_F(BullTest, RideThroughTheWorldBreaksWhatItMeetsOnce)
{
    const int types[] = {ePhysicsObjectObstacle, ePhysicsObjectCoin,   ePhysicsObjectCage,
                         ePhysicsObjectWindmill, ePhysicsObjectJumper, ePhysicsObjectShelter};
    std::vector<HitCounter*> items;
    // The items stand 250 apart from x 400 to 1650. The bull turns off at 1080, so the far ones
    // are met only because the world scrolls towards it.
    for (std::size_t i = 0; i < sizeof types / sizeof types[0]; ++i) {
        HitCounter* item =
            HitCounter::create(mRun, types[i], Vec2(400.f + 250.f * static_cast<float>(i), 200.f));
        mRun->getItemsLayer()->addChild(item);
        // The hits are read after the ride, when the run may have dropped an item that scrolled
        // away.
        item->retain();
        items.push_back(item);
    }
    Bull* bull = bringInBull();
    // The last action destroys the bull from inside its own sequence; this reference keeps it
    // readable afterwards.
    bull->retain();
    bull->runAction(engine::Sequence::create(engine::MoveTo::create(1.1f, Vec2(286.f, 171.f)),
                                             engine::MoveTo::create(3.f, Vec2(1080.f, 171.f)),
                                             engine::CallFunc::create([bull] { bull->destroy(true); })));
    // The actions take 1.1 + 3 = 4.1 s, which leaves 0.4 s to spare.
    seconds(4.5f);
    EXPECT_EQ(bull->getParent(), nullptr);
    EXPECT_FALSE(mRun->isRegistered(bull));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool breakable = types[i] == ePhysicsObjectObstacle || types[i] == ePhysicsObjectCage ||
                               types[i] == ePhysicsObjectJumper;
        EXPECT_EQ(items[i]->hits, breakable ? 1 : 0) << "type " << types[i];
        items[i]->removeFromParent();
        // This drops the test's reference, and the item's destructor then removes its body, so it
        // has to happen while the run and its physics world still exist.
        items[i]->release();
    }
    bull->release();
}

TEST_F(BullTest, CageBrokenByTheBullFreesItsAnimal)
{
    // SetUp registers the bull's pictures only, so the duck's and the cage's are added here,
    // before either is created.
    for (int n = 1; n <= 2; ++n)
        runtest::addFrame(Utils::getFrameName("duck_idle_", n), 88.f, 100.f);
    for (int n = 1; n <= 12; ++n)
        runtest::addFrame(Utils::getFrameName("duck_run_", n), 88.f, 100.f);
    for (const char* name : {"cage1.png", "cage_part.png"}) {
        // Cage pictures go into the items batch, which draws from one texture, so the frames are
        // cut from that texture.
        engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
            mRun->getBatchNodeItems()->getTexture(), engine::Rect(0.f, 0.f, 110.f, 120.f));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    }
    Duck* duck = Duck::create(mRun, 320.f, 0.f, 0.f);
    duck->retain();
    Cage* cage = Cage::create(mRun, 300.f, 117.f, duck);
    ASSERT_NE(cage, nullptr);
    mRun->getItemsLayer()->addChild(cage);
    Bull* bull = bringInBull();
    bull->beginContact(cage, cage->getBody(), bull->getBody());
    // The duck is looked at a frame after the contact, once it has had time to change layers.
    step(kFrame);
    EXPECT_FALSE(duck->isInCage());
    EXPECT_EQ(duck->getParent(), mRun->getHerdLayer());
    duck->release();
}

TEST_F(BullTest, ShelterAndAnimationCallsLeaveTheBullAsItIs)
{
    Bull* bull = bringInBull();
    // The bull answers the same calls as the herd animals but does nothing on them, so even a null
    // shelter is accepted.
    bull->escapeToShelter(nullptr);
    bull->clearCurrentShelter(nullptr);
    bull->idleAnimation();
    bull->runningAnimation();
    EXPECT_EQ(bull->getSprite()->numberOfRunningActions(), 1u);
    // The run stopping for the cow's death does not stop the bull's legs either.
    mRun->stopScrolling();
    seconds(0.5f);
    EXPECT_EQ(bull->getSprite()->numberOfRunningActions(), 1u);
}

TEST_F(BullTest, DestroyTakesTheBodyShadowAndNodeAwayOnce)
{
    Bull* bull = bringInBull();
    bull->retain();
    engine::Sprite* shadow = bull->getShadow();
    // The bull gives up its shadow when destroyed; without this reference the shadow's parent
    // could not be read afterwards.
    shadow->retain();
    const int bodies = mRun->getPhysicsWorld()->GetBodyCount();
    bull->destroy(true);
    EXPECT_EQ(mRun->getPhysicsWorld()->GetBodyCount(), bodies - 1);
    EXPECT_EQ(bull->getBody(), nullptr);
    EXPECT_EQ(bull->getParent(), nullptr);
    EXPECT_EQ(shadow->getParent(), nullptr);
    EXPECT_FALSE(mRun->isRegistered(bull));
    // A second destroy must find nothing left to take away: the body count stays one lower, not
    // two.
    bull->destroy(true);
    EXPECT_EQ(mRun->getPhysicsWorld()->GetBodyCount(), bodies - 1);
    shadow->release();
    bull->release();
}
