/*
 * Steps a run frame by frame and checks what one frame does: the capped advance, the re-basing of
 * far positions, the delivery of contacts, the camera with its shake, and the spreading of speed.
 * Tests put the distance, the cow or a layer directly where they need it, step, and compare with
 * numbers worked out by hand. Items, cow and runners are recording doubles: contacts go as text
 * lines into one shared event log whose order is checked. Most tests use one run; those that start
 * several reset the director in between.
 */
#include "Classes/kit/GameScore.h"
#include "Classes/kit/ScrollingBackground.h"
#include "Classes/progress/ReducedMotion.h"
#include "engine/particles/ParticleBatchNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "tests/progress/RecordingActivity.h"
#include "tests/run/RunTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace runtest;
using engine::Vec2;

namespace {

constexpr float kFrame = 1.f / 60.f;
// 1/35 s. At the speed of 320 px/s a frame therefore moves the world by 9.14 px at most.
constexpr float kCap = 0.028571429f;

class GameSceneFrameTest : public RunTest {
protected:
    TestRun* startRun(bool withCow = true)
    {
        // Starting a run may already lay items or flash. Both records are emptied, so a test sees
        // only what its own frames cause.
        TestRun* run = TestRun::start(withCow);
        run->spawnSteps.clear();
        run->flashes.clear();
        return run;
    }

    // Goes through the parent's transform, so scrolling, camera and scale are all in the result.
    // This is where the player sees the node, whichever layer it is in.
    static Vec2 onScreen(const engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

    // Gives the size of the log when the line is missing. So a result below events().size() means
    // the line was logged, and one equal to it means that it was not.
    static std::size_t indexOf(const std::string& line)
    {
        const auto& log = events();
        return static_cast<std::size_t>(std::find(log.begin(), log.end(), line) - log.begin());
    }
};

} // namespace

// ---------------------------------------------------------------- frame time and distance

TEST_F(GameSceneFrameTest, AFrameNeverAdvancesTheWorldByMoreThanOneThirtyFifthOfASecond)
{
    const float frames[] = {0.01f, 0.02f, kCap, 0.05f, 0.1f, 1.f};
    for (float dt : frames) {
        // Each frame time gets a fresh run, so the distance checked is that of a single frame.
        TestRun* run = startRun();
        const float spawnX = run->mSpawnX;
        step(dt);
        // A frame of 0.02 s moves 6.4 px; 0.05 s, 0.1 s and 1 s all move the same 9.14 px.
        const float dx = std::min(dt, kCap) * 320.f;
        EXPECT_NEAR(run->getTotalDistance(), dx, 1e-4) << dt;
        EXPECT_NEAR(run->getItemsLayer()->getPositionX(), -dx, 1e-4) << dt;
        // The spawn position is in the layer's coordinates. It has to move right by as much as the
        // layer moves left, or new items would appear ever further to the left on screen.
        EXPECT_NEAR(run->mSpawnX, spawnX + dx, 1e-3) << dt;
        ASSERT_EQ(run->spawnSteps.size(), 1u);
        EXPECT_NEAR(run->spawnSteps[0], dx, 1e-4);
        director().reset();
    }
}

TEST_F(GameSceneFrameTest, TheFiveMovingLayersShareOnePositionAndTheOthersStay)
{
    TestRun* run = startRun();
    step(kFrame, 10);
    // Objects and their companions are spread over these layers and are placed with the same
    // coordinates, so the layers must not drift apart by even a fraction; hence the exact
    // comparison.
    const Vec2 p = run->getItemsLayer()->getPosition();
    EXPECT_LT(p.x, 0.f);
    EXPECT_EQ(run->getItemsFirstItemsLayer()->getPosition(), p);
    EXPECT_EQ(run->getItemsBottomLayer()->getPosition(), p);
    EXPECT_EQ(run->getItemsTopLayer()->getPosition(), p);
    EXPECT_EQ(run->getItemsParticlesTopLayer()->getPosition(), p);
    EXPECT_EQ(run->getShadowLayer()->getPosition(), Vec2(0.f, 0.f));
    EXPECT_EQ(run->getLayerPlayerTop()->getPosition(), Vec2(0.f, 0.f));
    EXPECT_EQ(run->getHerdLayer()->getPosition(), Vec2(0.f, 0.f));
}

TEST_F(GameSceneFrameTest, WithoutScrollingTheDistanceStandsStillButCameraAndPhysicsRun)
{
    TestRun* run = startRun();
    step(kFrame, 30);
    run->stopScrolling();
    const double distance = run->getTotalDistance();
    const Vec2 items = run->getItemsLayer()->getPosition();
    const float counter = run->mDistanceScore->getDisplayedValue();
    run->spawnSteps.clear();

    // High enough to make the camera rise. The coin below is put beside the cow, so that a contact
    // can prove the world has been stepped.
    run->cow()->setPosition(Vec2(266.f, 800.f));
    TestItem* coin = TestItem::create(run, "coin", ePhysicsObjectCoin, Vec2(276.f, 837.f), 20.f, 20.f, kFilterPickUp);
    run->getItemsLayer()->addChild(coin);
    // The layer has already scrolled to a negative x. Subtracting it puts the coin at 276 in the
    // scene, where the cow is.
    coin->setPosition(Vec2(276.f - items.x, 837.f));
    step(kFrame, 5);

    EXPECT_EQ(run->getTotalDistance(), distance);
    EXPECT_EQ(run->getItemsLayer()->getPosition(), items);
    EXPECT_EQ(run->mDistanceScore->getDisplayedValue(), counter);
    EXPECT_TRUE(run->spawnSteps.empty());
    EXPECT_LT(run->getPositionY(), 0.f);                            // the camera followed the cow up
    EXPECT_LT(indexOf("coin:begin:cow"), events().size());            // and the world stepped
}

TEST_F(GameSceneFrameTest, DistanceFlashesComeEveryFiftyMetresStrictlyPastEachMark)
{
    struct Frame {
        double metresBefore; // distance put in place before the frame
        std::vector<int> flashes;
        int next;
    };
    const Frame frames[] = {
        {49.9, {}, 50},             // 49.92 m
        {50.0, {}, 50},             // 50.02 m: 50 is not past 50
        {50.99, {50}, 100},         // 51.01 m
        {100.99, {50, 100}, 150},   // 101.01 m
        {400.0, {50, 100, 150}, 200}, // far past several marks: one flash per frame
        {400.0, {50, 100, 150, 200}, 250},
    };
    // One run serves all rows, so the flashes pile up and the next mark carries over from row to
    // row.
    TestRun* run = startRun();
    for (const Frame& frame : frames) {
        // The frame adds 1.33 px, or 0.02 m, to this: 50.99 becomes 51.01. Jumping to 400 leaves
        // several marks behind at once, and they are caught up one frame at a time, first 150,
        // then 200.
        run->mTotalDistance = frame.metresBefore * 64.0;
        step(1.f / 240.f); // 1.33 px
        EXPECT_EQ(run->flashes, frame.flashes) << frame.metresBefore;
        EXPECT_EQ(run->mNextDistanceFlash, frame.next) << frame.metresBefore;
    }
}

TEST_F(GameSceneFrameTest, TheDistanceCounterShowsWholeMetresWithTheUnitBehind)
{
    TestRun* run = startRun();
    const std::pair<double, float> cases[] = {{0.5, 0.f}, {7.99, 7.f}, {1234.2, 1234.f}};
    for (const auto& [metres, shown] : cases) {
        // One pixel short of the wanted distance; the frame adds exactly that pixel. 7.99 m then
        // shows as 7, cut and not rounded.
        run->mTotalDistance = metres * 64.0 - 1.0;
        step(1.f / 320.f); // exactly 1 px
        EXPECT_FLOAT_EQ(run->mDistanceScore->getDisplayedValue(), shown);
        EXPECT_FLOAT_EQ(run->mDistanceScore->getTargetValue(), shown);
        // The unit follows the width of the number, so it moves along as digits are added.
        EXPECT_FLOAT_EQ(run->mDistanceUnit->getPositionX(), run->mDistanceScore->getWidth() + 28.f);
    }
    // The last case shows four digits of 24 px that overlap by 4 px at three joints: 96 - 12 = 84.
    EXPECT_FLOAT_EQ(run->mDistanceScore->getWidth(), 4 * 24.f - 3 * 4.f);
}

TEST_F(GameSceneFrameTest, DifficultyRisesWithDistanceToOneAtAbout1232Metres)
{
    struct Case {
        double metres;
        float difficulty;
        float tolerance;
    };
    // The ends have no tolerance: the start is exactly 0, and past the top the value is held at
    // exactly 1 however far the run goes. In between the curve steepens: 0.216 at 500 m but 0.70
    // at 1000 m.
    const Case cases[] = {
        {0.0, 0.f, 0.f},        {100.0, 0.014f, 0.001f}, {250.0, 0.066f, 0.001f}, {500.0, 0.216f, 0.001f},
        {1000.0, 0.70f, 0.005f}, {1232.0, 1.f, 0.002f},   {1300.0, 1.f, 0.f},       {50000.0, 1.f, 0.f},
    };
    TestRun* run = startRun(false);
    for (const Case& c : cases) {
        run->mTotalDistance = c.metres * 64.0;
        const float d = run->getGameDifficulty();
        EXPECT_NEAR(d, c.difficulty, c.tolerance) << c.metres;
        EXPECT_LE(d, 1.f);
        EXPECT_GE(d, 0.f);
    }
}

// ---------------------------------------------------------------- re-basing

TEST_F(GameSceneFrameTest, ReBasingKeepsEveryObjectInPlaceOnScreenAndShiftsTheCursors)
{
    // With a scale other than 1, a shift in layer pixels and one in screen pixels differ, so
    // mixing them up would show.
    director().setWinSize(engine::Size(1280.f, 720.f)); // a scaled run
    TestRun* run = startRun();
    // Four pixels short of -16384, where positions are pulled back. The next frame moves 5.33 px
    // and crosses the mark.
    const float start = -16380.f;
    for (engine::Node* layer : {run->getItemsFirstItemsLayer(), run->getItemsBottomLayer(), run->getItemsLayer(),
                                run->getItemsTopLayer(), static_cast<engine::Node*>(run->getItemsParticlesTopLayer())})
        layer->setPosition(Vec2(start, 0.f));

    // An object that keeps a picture in the item batch, one that keeps a shadow in the items-top
    // layer, a floating label and a caged animal that nobody moves.
    TestItem* box = TestItem::create(run, "box", ePhysicsObjectObstacle, Vec2(0.f, 0.f));
    run->getItemsLayer()->addChild(box);
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("item.png");
    run->getBatchNodeItems()->addChild(picture);
    // The picture lives in the item batch, which does not scroll. It depends on the box to place
    // it, so it tests a different path from nodes that move with their layer.
    box->keepCompanion(picture, Vec2(0.f, 0.f));
    box->setPosition(Vec2(16380.f + 500.f, 117.f));

    TestItem* lifter = TestItem::create(run, "lifter", ePhysicsObjectNone, Vec2(0.f, 0.f));
    run->getItemsLayer()->addChild(lifter);
    engine::Node* shadow = engine::Node::create();
    run->getItemsTopLayer()->addChild(shadow);
    lifter->keepCompanion(shadow, Vec2(-25.f, -120.f));
    lifter->setPosition(Vec2(16380.f + 650.f, 200.f));

    engine::Node* label = engine::Node::create();
    // Label and caged animal belong to no object that would place them again. They stay put on
    // screen only if the re-basing shifts the layer's plain children as well.
    label->setPosition(16380.f + 300.f, 250.f);
    run->getItemsTopLayer()->addChild(label);
    engine::Node* caged = engine::Node::create();
    caged->setPosition(16380.f + 200.f, 130.f);
    run->getItemsBottomLayer()->addChild(caged);

    run->mNextSpecialX = 17000.f;
    run->mNextColumnX = 17100.f;
    run->mNextCoinX = 17200.f;
    const float spawnX = run->mSpawnX;

    std::vector<std::pair<engine::Node*, Vec2>> before;
    // Screen places are noted before the frame, in whatever layer each node sits, and compared
    // with those after it.
    for (engine::Node* node : {static_cast<engine::Node*>(box), static_cast<engine::Node*>(picture),
                               static_cast<engine::Node*>(lifter), shadow, label, caged})
        before.emplace_back(node, onScreen(node));

    step(kFrame); // 5.33 px: the items layer passes -16384
    const float dx = kFrame * 320.f;
    // -16380 - 5.33 + 16384 = -1.33.
    EXPECT_NEAR(run->getItemsLayer()->getPositionX(), start - dx + 16384.f, 1e-3);
    // The box goes from 16880 to 16880 - 16384 = 496. Layer and box shift by the same amount in
    // opposite directions, so nothing jumps on screen.
    EXPECT_NEAR(box->getPositionX(), 500.f - 4.f, 1e-2);
    EXPECT_EQ(run->getBatchNodeItems()->getPosition(), Vec2(0.f, 0.f));
    for (const auto& [node, place] : before) {
        const Vec2 now = onScreen(node);
        // All that may be seen is the normal scroll of one frame, times the scale.
        EXPECT_NEAR(now.x, place.x - dx * run->mScale, 0.02f);
        EXPECT_NEAR(now.y, place.y, 1e-3f);
    }
    // The spawn cursors are in layer coordinates too: 17000 becomes 616. Left unshifted, they
    // would hold back new items for thousands of pixels.
    EXPECT_NEAR(run->mNextSpecialX, 17000.f - 16384.f, 1e-3);
    EXPECT_NEAR(run->mNextColumnX, 17100.f - 16384.f, 1e-3);
    EXPECT_NEAR(run->mNextCoinX, 17200.f - 16384.f, 1e-3);
    EXPECT_NEAR(run->mSpawnX, spawnX + dx - 16384.f, 1e-2);

    // Before the mark nothing is shifted.
    const float boxX = box->getPositionX();
    // The layer is now near -7, far from the mark, so the box keeps its place in the layer and
    // only the layer moves.
    step(kFrame);
    EXPECT_FLOAT_EQ(box->getPositionX(), boxX);
}

// ---------------------------------------------------------------- contacts

// The cow stands at (266, 125); its head sensor spans x 251..301, y 144.5..179.5 and its main
// sensor x 230..302, y 80..170.
TEST_F(GameSceneFrameTest, CowContactsArriveAfterTheStepHeadFirstToBothParties)
{
    TestRun* run = startRun();
    engine::Node* layer = run->getGameLayer();
    // Made first, so the world reports it first; it touches only the main sensor.
    TestItem* low = TestItem::create(run, "low", ePhysicsObjectObstacle, Vec2(232.f, 120.f), 4.f, 20.f);
    // Spans x 285..295 and y 172..178, which is above the main sensor's upper edge at 170, so only
    // the head can touch it. The low one spans y 110..130 and stays clear of the head.
    TestItem* top = TestItem::create(run, "top", ePhysicsObjectObstacle, Vec2(290.f, 175.f), 10.f, 6.f);
    layer->addChild(low);
    layer->addChild(top);
    run->stopScrolling();
    step(kFrame);

    const std::size_t cowTop = indexOf("cow:begin:top:head");
    const std::size_t itemTop = indexOf("top:begin:cow");
    const std::size_t cowLow = indexOf("cow:begin:low:main");
    const std::size_t itemLow = indexOf("low:begin:cow");
    ASSERT_LT(cowTop, events().size());
    ASSERT_LT(itemTop, events().size());
    ASSERT_LT(cowLow, events().size());
    ASSERT_LT(itemLow, events().size());
    // Both calls of the head pair must come before both of the main pair, although the world found
    // the low item first. Which party of a pair is told first is left open.
    EXPECT_LT(std::max(cowTop, itemTop), std::min(cowLow, itemLow));
    EXPECT_EQ(std::max(cowTop, itemTop) - std::min(cowTop, itemTop), 1u); // one pair, then the next
    // Box2D locks the world during its step, and bodies cannot be destroyed then. Cow contacts are
    // queued and handed out after it, so their handlers may do so.
    EXPECT_FALSE(run->cow()->insideStepOnContact);
    EXPECT_FALSE(top->lastContactInsideStep());
    EXPECT_EQ(std::count(events().begin(), events().end(), "top:begin:cow"), 1);

    // Leaving: the end contacts come the same way.
    events().clear();
    // Moving the item away ends the touch; the next step has to report that to both parties as
    // well.
    top->setPosition(Vec2(600.f, 400.f));
    step(kFrame);
    EXPECT_LT(indexOf("cow:end:top:head"), events().size());
    EXPECT_LT(indexOf("top:end:cow"), events().size());
}

TEST_F(GameSceneFrameTest, ContactsBetweenOtherObjectsAreHandledInsideTheStep)
{
    // Without a cow, every contact here is between other objects and takes the direct way, not the
    // queue.
    TestRun* run = startRun(false);
    engine::Node* layer = run->getItemsLayer();
    TestItem* farmer = TestItem::create(run, "farmer", ePhysicsObjectEnemy, Vec2(500.f, 200.f), 60.f, 60.f, kFilterFarmer);
    TestItem* hay = TestItem::create(run, "hay", ePhysicsObjectObstacle, Vec2(510.f, 210.f), 60.f, 60.f, kFilterItem);
    TestItem* coin = TestItem::create(run, "coin", ePhysicsObjectCoin, Vec2(510.f, 210.f), 20.f, 20.f, kFilterPickUp);
    layer->addChild(farmer);
    layer->addChild(hay);
    layer->addChild(coin);
    run->stopScrolling();
    step(kFrame);
    EXPECT_LT(indexOf("farmer:begin:hay"), events().size());
    EXPECT_LT(indexOf("hay:begin:farmer"), events().size());
    EXPECT_TRUE(farmer->lastContactInsideStep());
    EXPECT_TRUE(hay->lastContactInsideStep());
    // Pick-ups meet only runners.
    EXPECT_EQ(indexOf("coin:begin:farmer"), events().size());
    EXPECT_EQ(indexOf("coin:begin:hay"), events().size());
}

TEST_F(GameSceneFrameTest, AHandlerThatDestroysABodyCancelsTheQueuedContactsNamingIt)
{
    TestRun* run = startRun();
    // Touches the head and the main sensor at once: two queued contacts name its body.
    TestItem* coin = TestItem::create(run, "coin", ePhysicsObjectCoin, Vec2(280.f, 160.f), 20.f, 20.f, kFilterPickUp);
    coin->destroyBodyOnContact();
    run->getGameLayer()->addChild(coin);
    run->stopScrolling();
    const int bodies = run->getPhysicsWorld()->GetBodyCount();
    step(kFrame);
    EXPECT_EQ(std::count(events().begin(), events().end(), "coin:begin:cow"), 1);
    // The head or main at the end of the line is left open by matching only its beginning.
    // Whichever contact comes first counts, and there may be one at most.
    const auto cowCalls = std::count_if(events().begin(), events().end(),
                                        [](const std::string& line) { return line.rfind("cow:begin:coin", 0) == 0; });
    EXPECT_LE(cowCalls, 1);
    EXPECT_EQ(coin->getBody(), nullptr);
    // One body less, not two: the second queued contact was dropped when its body went and did not
    // destroy it again.
    EXPECT_EQ(run->getPhysicsWorld()->GetBodyCount(), bodies - 1);
    // A queued contact still pointing at the destroyed body would be used in these frames.
    step(kFrame, 3);
}

TEST_F(GameSceneFrameTest, BodiesWithoutAnOwnerAreNeverReported)
{
    TestRun* run = startRun();
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    // World units are 32 px, and SetAsBox takes half sizes. The body thus covers x 244..308 and y
    // 130..194 and overlaps both of the cow's sensors.
    definition.position.Set(276.f / 32.f, 162.f / 32.f);
    b2Body* stray = run->getPhysicsWorld()->CreateBody(&definition);
    b2PolygonShape box;
    box.SetAsBox(1.f, 1.f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.isSensor = true;
    // Category and mask are those of an ordinary item, so the filter lets the contact through and
    // only the missing owner can keep it from being reported.
    fixture.filter.categoryBits = kFilterItem.category;
    fixture.filter.maskBits = kFilterItem.mask;
    stray->CreateFixture(&fixture);
    run->stopScrolling();
    step(kFrame, 2);
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(run->mBeginContacts.empty());
}

// ---------------------------------------------------------------- camera

TEST_F(GameSceneFrameTest, CameraFollowsTheCowUpAtItsSpeedAndStopsOnTarget)
{
    TestRun* run = startRun();
    run->cow()->setPosition(Vec2(266.f, 700.f));
    // The camera keeps the cow 480 / 1.3 = 369.23 px above the lower edge: 700 - 369.23 = 330.77
    // px of rise. The scene moves down for the camera to go up, hence the minus.
    const float goal = -(700.f - 480.f / 1.3f);
    step(kFrame);
    // 1050 px/s makes 17.5 px in a frame. The goal is 19 frames away, so the 30 below reach it and
    // must then stop on it without overshooting.
    EXPECT_NEAR(run->getPositionY(), -kFrame * 1050.f, 1e-3);
    EXPECT_FALSE(run->mCameraOnTarget);
    step(kFrame, 30);
    EXPECT_NEAR(run->getPositionY(), goal, 1e-3);
    EXPECT_TRUE(run->mCameraOnTarget);
    // The sky stays put on screen.
    EXPECT_NEAR(run->mSkyGradient->getPositionY(), -goal, 1e-3);
    EXPECT_FLOAT_EQ(run->mSkyGradient->getPositionX(), -15.f);
    EXPECT_NEAR(onScreen(run->mSkyGradient).y, 0.f, 1e-3);
}

// With the cow high up the camera rises; on screen the ground strip and the bushes go down with
// the world (the bushes a little faster), the far strips less: each rises with the camera by
// 0.4 x its parallax of the rise.
TEST_F(GameSceneFrameTest, WhenTheCameraRisesEachStripRisesWithItByFourTenthsOfItsParallax)
{
    TestRun* run = startRun();
    std::vector<float> groundLevel;
    // Taken while the camera is on the ground, as the level that each strip's fall is measured
    // from.
    for (ScrollingBackground* strip : run->mBackgrounds) groundLevel.push_back(onScreen(strip->getTile(0)).y);
    run->cow()->setPosition(Vec2(266.f, 700.f));
    const float rise = 700.f - 480.f / 1.3f;
    step(kFrame, 30);
    ASSERT_TRUE(run->mCameraOnTarget);
    ASSERT_NEAR(run->getPositionY(), -rise, 1e-3);
    step(kFrame);
    ASSERT_EQ(run->mBackgrounds.size(), groundLevel.size());
    for (std::size_t i = 0; i < groundLevel.size(); ++i) {
        const float parallax = run->mBackgrounds[i]->getParallax();
        // With a parallax of 0 the strip falls by the whole rise of 330.77 px; with 0.5 it falls
        // by 0.8 of it, 264.6 px. A negative parallax makes it fall by more than the rise.
        EXPECT_NEAR(onScreen(run->mBackgrounds[i]->getTile(0)).y, groundLevel[i] - rise * (1.f - 0.4f * parallax),
                    1e-2f)
            << "strip " << i << ", parallax " << parallax;
    }
}

TEST_F(GameSceneFrameTest, CameraTargetsAreClampedToTheGroundAndTheTopOfTheFlightBand)
{
    struct Case {
        float cowY;
        bool flight;
        float sceneY;
    };
    // 600 gives -230.77 when running and -360 in flight. The last case would want almost -100000
    // and is held at -1980.
    const Case cases[] = {
        {125.f, false, 0.f},                         // below the threshold: stays on the ground
        {600.f, false, -(600.f - 480.f / 1.3f)},     // running: the cow in the lower part
        {600.f, true, -(600.f - 240.f)},             // flying: the cow in the middle
        {100000.f, true, -(1500.f + 480.f)},         // never above the flight band
    };
    for (const Case& c : cases) {
        TestRun* run = startRun();
        run->mFlightMode = c.flight;
        run->cow()->setPosition(Vec2(266.f, c.cowY));
        // Enough for the furthest target: 200 frames at 17.5 px reach 3500 px, and 1980 are
        // needed.
        step(kFrame, 200);
        EXPECT_NEAR(run->getPositionY(), c.sceneY, 1e-2) << c.cowY;
        director().reset();
    }
}

TEST_F(GameSceneFrameTest, CameraComesBackDownGraduallyAndSitsOnTheGroundFromATarget)
{
    TestRun* run = startRun();
    run->cow()->setPosition(Vec2(266.f, 700.f));
    step(kFrame, 40);
    ASSERT_TRUE(run->mCameraOnTarget);
    run->cow()->setPosition(Vec2(266.f, 400.f));
    const float up = run->getPositionY();
    step(kFrame);
    // Coming down has the same limit of 17.5 px a frame. The new target, -30.77, is 300 px away
    // and is reached in 18 frames.
    EXPECT_NEAR(run->getPositionY(), up + kFrame * 1050.f, 1e-3);
    step(kFrame, 40);
    EXPECT_NEAR(run->getPositionY(), -(400.f - 480.f / 1.3f), 1e-3);
    ASSERT_TRUE(run->mCameraOnTarget);
    // From a target, a cow below the threshold puts the scene on the ground at once.
    run->cow()->setPosition(Vec2(266.f, 125.f));
    step(kFrame);
    // The drop of 30.77 px is more than one gradual frame allows, so an exact 0 shows the jump.
    EXPECT_EQ(run->getPositionY(), 0.f);
}

TEST_F(GameSceneFrameTest, CameraOnItsWayUpComesBackGraduallyWhenTheCowDrops)
{
    TestRun* run = startRun();
    run->cow()->setPosition(Vec2(266.f, 1000.f));
    // Five frames make 87.5 px of the 630.77 needed, so the camera is still on its way.
    step(kFrame, 5);
    ASSERT_FALSE(run->mCameraOnTarget);
    const float up = run->getPositionY();
    run->cow()->setPosition(Vec2(266.f, 125.f));
    step(kFrame);
    // Same cow height as in the jump to the ground above, but the camera was not on target yet, so
    // it goes back by a single step of 17.5 px.
    EXPECT_NEAR(run->getPositionY(), up + kFrame * 1050.f, 1e-3);
    step(kFrame, 10);
    EXPECT_EQ(run->getPositionY(), 0.f);
}

TEST_F(GameSceneFrameTest, ALockedCameraJumpsToTheCowThenHoldsOnceOnTarget)
{
    TestRun* run = startRun();
    run->mFlightMode = true;
    run->cow()->setPosition(Vec2(266.f, 1800.f));
    run->lockCamera();
    // Locking moves the camera at once, without a frame: in flight the cow sits in the middle, 240
    // px up, so 1800 gives -1560.
    EXPECT_FLOAT_EQ(run->getPositionY(), -(1800.f - 240.f));
    step(kFrame);
    EXPECT_TRUE(run->mCameraOnTarget);
    run->cow()->setPosition(Vec2(266.f, 1700.f));
    step(kFrame, 10);
    // The cow has dropped by 100 px and the camera still holds the old place.
    EXPECT_FLOAT_EQ(run->getPositionY(), -(1800.f - 240.f));
    run->unlockCamera();
    // After unlocking, the 100 px are made up in 6 frames of 17.5 px.
    step(kFrame, 10);
    EXPECT_FLOAT_EQ(run->getPositionY(), -(1700.f - 240.f));
}

TEST_F(GameSceneFrameTest, AShakeJigglesTheSceneThenPutsItBackAndHoldsTheCamera)
{
    TestRun* run = startRun();
    run->shake();
    EXPECT_TRUE(run->mShaking);
    run->shake(); // a second shake while one runs does nothing
    run->cow()->setPosition(Vec2(266.f, 900.f));
    bool moved = false;
    int frames = 0;
    // The limit of 60 frames keeps a shake that never ends from hanging the test.
    for (; frames < 60 && run->mShaking; ++frames) {
        // A following camera would be at -17.5 after one frame, so staying above -7.5 leaves room
        // for the jiggle only.
        EXPECT_GE(run->getPositionY(), -7.5f); // the camera does not follow while shaking
        step(kFrame);
        moved = moved || run->getPositionX() != 0.f;
    }
    EXPECT_TRUE(moved);
    EXPECT_FALSE(run->mShaking);
    // 0.41 s are 24.6 frames, so 25 in full, with one to spare.
    EXPECT_LE(frames, 26); // at most 10 x 0.04 + 0.01 s
    // Back at x 0; the camera takes over again from the frame the shake ended in.
    EXPECT_EQ(run->getPositionX(), 0.f);
    step(kFrame);
    EXPECT_LT(run->getPositionY(), -kFrame * 1050.f + 1e-3f);

    run->shake();
    step(kFrame);
    // Ends the shake early, in mid-movement. The flag and the tagged action must both go: a flag
    // left on would block the camera, and an action left running would go on moving the scene.
    run->endShake();
    EXPECT_FALSE(run->mShaking);
    EXPECT_EQ(run->getActionByTag(GameScene::kShakeActionTag), nullptr);
}

// With reduced motion the scene holds still through the shake: the camera waits as long and
// the same random numbers are drawn, so what follows in the run is the same.
TEST_F(GameSceneFrameTest, WithReducedMotionAShakeHoldsTheSceneStillAndDrawsTheSameRandomNumbers)
{
    RecordingActivity activity;
    struct Outcome {
        bool moved = false;
        int frames = 0;
        long nextRandom = 0;
    };
    auto shakeOnce = [&](bool reduced) {
        ReducedMotion::setOn(reduced);
        TestRun* run = startRun();
        // Seeded after the run has started, so the numbers drawn while starting do not count and
        // both shakes begin at the same point of the sequence.
        srand48(11);
        Outcome outcome;
        run->shake();
        for (; outcome.frames < 60 && run->mShaking; ++outcome.frames) {
            step(kFrame);
            // The cow stays at its low starting place, so the camera has no reason to move and any
            // offset comes from the shake.
            outcome.moved = outcome.moved || run->getPositionX() != 0.f || run->getPositionY() != 0.f;
        }
        // The next number of the sequence matches only if both shakes drew equally often. Skipping
        // the draws under reduced motion would change everything random that follows.
        outcome.nextRandom = lrand48();
        director().reset();
        return outcome;
    };
    const Outcome full = shakeOnce(false);
    const Outcome still = shakeOnce(true);
    EXPECT_TRUE(full.moved);
    EXPECT_FALSE(still.moved);
    EXPECT_EQ(still.frames, full.frames) << "the shake lasts as long";
    EXPECT_EQ(still.nextRandom, full.nextRandom);
}

// ---------------------------------------------------------------- scrolling and speed

TEST_F(GameSceneFrameTest, StoppingAndStartingScrollingDrivesStripsAndRunnersButNotTheCow)
{
    TestRun* run = startRun();
    // They live on the stack while the run keeps pointers to them, so they have to be unregistered
    // before the test ends.
    TestRunner pig, sheep;
    run->registerPlayer(&pig);
    run->registerPlayer(&sheep);
    run->stopScrolling();
    // The second call must do nothing; otherwise each runner would be sent idle twice.
    run->stopScrolling();
    EXPECT_FALSE(run->isScrolling());
    EXPECT_EQ(pig.idles, 1);
    EXPECT_EQ(sheep.idles, 1);
    // The cow is registered too but is left out here: stopping the world does not put her in her
    // idle state.
    EXPECT_EQ(run->cow()->idles, 0);
    const float tileX = run->mBackgrounds[0]->getTile(0)->getPositionX();
    step(kFrame, 5);
    EXPECT_EQ(run->mBackgrounds[0]->getTile(0)->getPositionX(), tileX);
    for (ScrollingBackground* strip : run->mBackgrounds) EXPECT_FALSE(strip->isMoving());

    run->startScrolling();
    // Starting twice must likewise set the runners off only once.
    run->startScrolling();
    EXPECT_EQ(pig.runs, 1);
    EXPECT_EQ(run->cow()->runs, 0);
    step(kFrame, 5);
    EXPECT_LT(run->mBackgrounds[0]->getTile(0)->getPositionX(), tileX);
    run->unregisterPlayer(&pig);
    run->unregisterPlayer(&sheep);
}

TEST_F(GameSceneFrameTest, SpeedReachesEveryStripAndEveryRunnerCowIncluded)
{
    TestRun* run = startRun();
    TestRunner pig;
    run->registerPlayer(&pig);
    run->setGameSpeed(480.f);
    // Setting the speed is followed by this call, which hands it to the strips and runners; each
    // runner must be told exactly once.
    run->updateSpeed();
    // A strip's parallax is the part of the speed it falls behind by: 0 scrolls at the full 480,
    // 0.5 at 240.
    for (ScrollingBackground* strip : run->mBackgrounds)
        EXPECT_FLOAT_EQ(strip->getScrollSpeed(), (1.f - strip->getParallax()) * 480.f);
    EXPECT_EQ(pig.speeds, (std::vector<float>{480.f}));
    EXPECT_EQ(run->cow()->speeds, (std::vector<float>{480.f}));
    run->unregisterPlayer(&pig);
    step(kFrame);
    // The distance uses the new speed as well: 480 / 60 = 8 px in the frame instead of 5.33.
    EXPECT_NEAR(run->getTotalDistance(), kFrame * 480.f, 1e-3);
}
