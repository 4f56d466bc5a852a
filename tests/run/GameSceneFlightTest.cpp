// Flight mode as the run drives it with the real cow: the clouds, the ground stopped and
// emptied at the top, the plane and the flying coins, and the landing that takes all of it
// away again.

#include "Classes/actors/EnemyPlane.h"
#include "Classes/contracts/HudLayer.h"
#include "Classes/kit/ScrollingBackground.h"
#include "engine/scene/LabelBMFont.h"
#include "tests/actors/PlayerTestRun.h"

#include <gtest/gtest.h>

using cowtest::Block;
using cowtest::CowTest;

namespace {

// One frame at 60 per second, so 60 steps are a second and 240 steps are four.
constexpr float kFrame = 1.f / 60.f;

// Something on the ground that goes when the run clears its items.
class GroundItem : public Block {
public:
    using Block::Block;
    // Leaves its parent only when asked to remove the node too, so a test can tell from getParent
    // whether the run really cleared its items.
    void destroy(bool removeNode) override
    {
        if (removeNode) vanish();
    }
};

// Flies the real cow of CowTest and steps the run until a flag on the cow says that a phase is
// over. The waits have an upper limit in seconds, so a phase that never ends fails the test
// instead of hanging it.
class FlightTest : public CowTest {
protected:
    void SetUp() override
    {
        CowTest::SetUp();
        // The frames are added under the names that the flight's pictures are looked up by, after
        // the base has set up and before a test takes off.
        cowtest::addFrame("cloud_blur.png", 300.f, 120.f);
        cowtest::addFrames("farmer_fly_", 6, 200.f, 120.f);
        cowtest::addFrame("coin.png", 30.f, 30.f);
    }
    // Planes hang directly on the run and not in the items layer, so they are picked out of its
    // children by type.
    std::vector<EnemyPlane*> planes()
    {
        std::vector<EnemyPlane*> found;
        for (engine::Node* child : run().getChildren())
            if (auto* plane = dynamic_cast<EnemyPlane*>(child)) found.push_back(plane);
        return found;
    }
    std::size_t itemsInLayer() { return run().mItemsLayer->getChildren().size(); }
    // Returns once the climb is over, which may take 3 s at most. ASSERT_TRUE leaves only this
    // helper, so a failed climb is reported but the calling test still goes on.
    void flyUp(float seconds)
    {
        cow().fly(seconds);
        ASSERT_TRUE(stepUntil([&] { return cow().mFlyUpDone; }, 3.f));
    }
};

} // namespace

TEST_F(FlightTest, TakingOffBringsTheCloudsAndTheTopEmptiesTheGroundAndSendsThePlane)
{
    // `new` leaves one reference with the test besides the one the layer takes. That keeps the hay
    // alive after the run has cleared it, so its parent can still be asked for; release() gives
    // the reference back.
    auto* hay = new GroundItem(&run(), ePhysicsObjectObstacle);
    run().getItemsLayer()->addChild(hay);
    hay->setPosition(engine::Vec2(700.f, 100.f));
    // Thirty seconds outlast both the climb (3 s at most) and the 4 s of spawning below, so the
    // landing cannot interfere.
    cow().fly(30.f);
    EXPECT_TRUE(run().mFlightMode);
    EXPECT_EQ(run().mFlightClouds.size(), 4u);
    EXPECT_FALSE(run().mFlyingItems) << "the ground's content stays during the climb";
    EXPECT_TRUE(planes().empty());

    ASSERT_TRUE(stepUntil([&] { return cow().mFlyUpDone; }, 3.f));
    EXPECT_TRUE(run().mCameraLocked);
    EXPECT_TRUE(run().mFlyingItems);
    EXPECT_EQ(hay->getParent(), nullptr) << "the ground's content is cleared at the top";
    hay->release();
    for (ScrollingBackground* strip : run().mBackgrounds) {
        // The strips are stopped and their tiles hidden as well: the ground must neither move nor
        // show while the cow is at the top.
        EXPECT_FALSE(strip->isMoving());
        for (int i = 0; i < strip->getTileCount(); ++i)
            EXPECT_FALSE(strip->getTile(i)->isVisible());
    }
    ASSERT_EQ(planes().size(), 1u);
    // The plane may appear up to 16% of the scene's height above or below the middle of the flight
    // band; the 0.01 is for rounding.
    const float middle = (run().getFlightMinY() + run().getFlightMaxY()) / 2.f;
    EXPECT_LE(std::abs(planes()[0]->getPositionY() - middle), run().getRealH() * 0.16f + 0.01f);

    // The spawner lays only coins in the sky band meanwhile.
    step(kFrame, 240);
    for (engine::Node* child : run().mItemsLayer->getChildren()) {
        auto* object = dynamic_cast<PhysicsObject*>(child);
        // Pictures and other plain nodes share this layer and have no type to check.
        if (!object) continue;
        EXPECT_EQ(object->getPhysicsObjectType(), ePhysicsObjectCoin);
        EXPECT_GE(object->getPositionY(), run().getFlightMinY());
        EXPECT_LE(object->getPositionY(), run().getFlightMaxY());
    }
}

TEST_F(FlightTest, LandingClearsEveryFlightObjectAndTheRunGoesOnOnTheGround)
{
    // Counted before take-off, so clouds, plane or anything else the flight leaves on the run
    // shows as a difference at the end.
    const std::size_t childrenBefore = run().getChildren().size();
    flyUp(3.f);
    step(kFrame, 60);
    ASSERT_GT(itemsInLayer(), 0u) << "flying coins were laid";
    // The flight ends in two stages. First isFlying turns false and the cow falls, with the ground
    // already back; mFlyAnimation turns false only at the landing, and by then the clouds and
    // planes are gone too.
    ASSERT_TRUE(stepUntil([&] { return !cow().isFlying(); }, 4.f));
    EXPECT_FALSE(run().mCameraLocked) << "the camera follows the falling cow";
    for (ScrollingBackground* strip : run().mBackgrounds) {
        EXPECT_TRUE(strip->isMoving());
        for (int i = 0; i < strip->getTileCount(); ++i)
            EXPECT_TRUE(strip->getTile(i)->isVisible());
    }
    ASSERT_TRUE(stepUntil([&] { return !cow().mFlyAnimation; }, 6.f));
    EXPECT_FALSE(run().mFlightMode);
    EXPECT_TRUE(run().mFlightClouds.empty());
    EXPECT_TRUE(planes().empty());
    // mFlyingItems is looked at two frames after the landing, not at the landing itself.
    step(kFrame, 2);
    EXPECT_FALSE(run().mFlyingItems);
    for (engine::Node* child : run().mItemsLayer->getChildren())
        if (auto* object = dynamic_cast<PhysicsObject*>(child)) {
            // Whatever is still at or above the lower edge of the flight band was laid for the
            // flight and should have been cleared.
            EXPECT_LT(object->getPositionY(), run().getFlightMinY()) << "a flying coin is left";
        }
    EXPECT_EQ(run().getChildren().size(), childrenBefore);

    // The ground's content starts again where the flying patterns ended.
    EXPECT_GE(run().mNextColumnX, run().mNextSpecialX - 1.f);
    EXPECT_EQ(cow().getJumpCount(), 0);
    EXPECT_FALSE(cow().isFlying());
}

TEST_F(FlightTest, RepeatedFlightsLeaveNoNodesOrBodiesBehind)
{
    auto bodies = [&] { return run().getPhysicsWorld()->GetBodyCount(); };
    // The first flight sets the mark and not the state before it, so things made once and then
    // kept do not count as a leak. Two more flights must end on the same numbers.
    int bodiesAfterFirst = -1;
    std::size_t childrenAfterFirst = 0;
    for (int flight = 0; flight < 3; ++flight) {
        flyUp(2.f);
        ASSERT_TRUE(stepUntil([&] { return !cow().mFlyAnimation; }, 8.f));
        step(kFrame, 2);
        // What the spawner has laid on the ground differs from flight to flight. Clearing it
        // leaves only what the flights themselves could have left.
        run().destroyAllItems();
        step(kFrame, 2);
        if (flight == 0) {
            bodiesAfterFirst = bodies();
            childrenAfterFirst = run().getChildren().size();
        }
    }
    EXPECT_EQ(bodies(), bodiesAfterFirst);
    EXPECT_EQ(run().getChildren().size(), childrenAfterFirst);
}

TEST_F(FlightTest, ThePlaneNeverKnocksDownALandedCow)
{
    flyUp(0.5f);
    ASSERT_TRUE(stepUntil([&] { return !cow().mFlyAnimation; }, 6.f));
    step(kFrame, 2);
    // Made by hand after the landing, because the flight's own planes are gone by then.
    EnemyPlane* plane = EnemyPlane::create(&run(), 140.f);
    ASSERT_NE(plane, nullptr);
    run().addChild(plane, 10);
    const float ground = cow().getY();
    // The contacts are passed in directly, torso and feet in turn, so the result does not depend
    // on the plane really meeting the cow.
    cow().beginContact(plane, plane->getBody(), cow().getTorsoBody());
    cow().beginContact(plane, plane->getBody(), cow().getFeetBody());
    step(kFrame, 10);
    EXPECT_FALSE(cow().isFreeFalling());
    EXPECT_FALSE(cow().isDead());
    EXPECT_FLOAT_EQ(cow().getY(), ground);
}

TEST_F(FlightTest, TheAntibioticsBannerDropsInAndGoesAway)
{
    cowtest::addFrame("dialog_box.png", 100.f, 100.f);
    engine::FileUtils::getInstance().addSearchPath(std::string(HOPLARK_TEST_DATA) + "/level", false);
    engine::Node* hud = run().getGameHud();
    ASSERT_NE(hud, nullptr);
    const std::size_t before = hud->getChildren().size();
    const std::size_t swooshes = effectsPlayed("swoosh.ogg");
    // The class name in front calls GameScene's own version, even if the test's run overrides it.
    run().GameScene::usedAntibiotics();
    ASSERT_EQ(hud->getChildren().size(), before + 1);
    EXPECT_EQ(effectsPlayed("swoosh.ogg"), swooshes + 1);
    engine::Node* box = hud->getChildren().back();
    // Keeps the box alive after the HUD lets go of it, so that its parent can still be read; the
    // release at the end matches it.
    box->retain();
    // Half a box height above the upper edge, the box is just out of sight. With a height of 100
    // it starts at 50 above the edge and stops at 50 below it, fully in view.
    const float top = run().getRealH() + box->getContentSize().height / 2.f;
    EXPECT_FLOAT_EQ(box->getPositionY(), top);
    step(kFrame, 30);
    EXPECT_FLOAT_EQ(box->getPositionY(), top - box->getContentSize().height) << "dropped into view";
    step(kFrame, 150);
    // (The missions reminder may have come onto the HUD meanwhile.)
    EXPECT_EQ(box->getParent(), nullptr) << "gone from the HUD";
    box->release();
}

TEST_F(FlightTest, EverySavedAnimalRaisesItsRunningCountAndTheLabelGoes)
{
    engine::FileUtils::getInstance().addSearchPath(std::string(HOPLARK_TEST_DATA) + "/level", false);
    engine::Node* top = run().getItemsTopLayer();
    const std::size_t before = top->getChildren().size();
    // The cow itself stands in for the saved animal; the run only has to count it.
    run().animalWasSaved(&cow());
    run().animalWasSaved(&cow());
    ASSERT_EQ(top->getChildren().size(), before + 2);
    // The newest label is the last child. It shows the running count, so the second one reads +2
    // and not +1 again.
    auto* second = dynamic_cast<engine::LabelBMFont*>(top->getChildren().back());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getString(), "+2");
    EXPECT_EQ(run().getRunMissions().getAnimalsSaved(), 2);
    // Within a second both labels have to be gone, not just the first.
    step(kFrame, 60);
    EXPECT_EQ(top->getChildren().size(), before);
}
