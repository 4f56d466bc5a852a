/*
 * Builds strips of tiles and checks how they are laid out, scrolled, wrapped, hidden and moved
 * with the camera. The fixture registers two frames of known size, and its helper makes a strip
 * 800 units wide and adds it to the scene, so that stepping the scene drives it. The tests then
 * compare the tiles' positions with numbers worked out by hand. The layout starts at x -30, so
 * tile counts are reckoned over 830 units, not 800.
 */
#include "Classes/kit/ScrollingBackground.h"
#include "Classes/kit/ScrollingBackgroundRandomize.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/run/RunTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Vec2;

namespace {

class ScrollingBackgroundTest : public engine::testing::HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        runtest::addFrame("tile_200.png", 200.f, 50.f);
        runtest::addFrame("tall.png", 100.f, 500.f);
    }

    ScrollingBackground* strip(float parallax, float speed, float gap, const char* frame = "tile_200.png",
                               bool fitHeight = false)
    {
        ScrollingBackground* s = ScrollingBackground::scrollingBackgroundWithFrameName(
            nullptr, frame, 800.f, parallax, speed, gap, 100.f, fitHeight);
        scene()->addChild(s);
        return s;
    }
};

} // namespace

TEST_F(ScrollingBackgroundTest, TilesCoverTheViewPlusOneOverlappingByOneUnit)
{
    ScrollingBackground* s = strip(0.f, 320.f, 0.f);
    ASSERT_EQ(s->getTileCount(), 6); // ceil(830 / 200) + 1
    for (int i = 0; i < 6; ++i) {
        // The first centre is at 70, half a tile to the right of -30. The next ones are at 269,
        // 468 and so on: 199 apart for tiles 200 wide.
        EXPECT_FLOAT_EQ(s->getTile(i)->getPositionX(), 100.f + 199.f * static_cast<float>(i) - 30.f);
        EXPECT_FLOAT_EQ(s->getTile(i)->getPositionY(), 100.f);
        EXPECT_EQ(s->getTile(i)->getParent(), s);
    }
}

TEST_F(ScrollingBackgroundTest, GapsWidenTheSpacingAndTheStride)
{
    ScrollingBackground* s = strip(0.8f, 320.f, 100.f);
    // The count still comes from the bare 200-unit tile. With the gap included, 830 / 300 would
    // give only 4.
    EXPECT_EQ(s->getTileCount(), 6);
    EXPECT_FLOAT_EQ(s->getTileWidth(), 300.f);
    // The width holds the gap once, 200 + 100, and the stride holds it twice.
    EXPECT_FLOAT_EQ(s->getTileStride(), 400.f);
    EXPECT_FLOAT_EQ(s->getTile(1)->getPositionX() - s->getTile(0)->getPositionX(), 299.f);
}

TEST_F(ScrollingBackgroundTest, ATileThatLeavesOnTheLeftJumpsForwardByTheWholeStrip)
{
    ScrollingBackground* s = strip(0.f, 350.f, 0.f);
    engine::Sprite* first = s->getTile(0);
    // The first tile's right edge (x + 100) passes -30 once x < -130, 200 units from 70.
    float x = first->getPositionX();
    int frames = 0;
    // Looks one frame ahead to stop just before the wrap. Twenty steps take the tile from 70 to
    // -130, which still counts as inside.
    while (x - 10.f >= -130.f) { // 10 units per frame of 1/35 s
        step(1.f / 35.f);
        x -= 10.f;
        ++frames;
        ASSERT_NEAR(first->getPositionX(), x, 1e-3);
    }
    step(1.f / 35.f);
    // The frame's own 10 units still count: -140 + 1194 = 1054, which is 199 to the right of the
    // last tile, by then at 855.
    EXPECT_NEAR(first->getPositionX(), x - 10.f + 6.f * 199.f, 1e-3);
}

TEST_F(ScrollingBackgroundTest, LongFramesMoveAsIfTheyWereOneThirtyFifthOfASecond)
{
    ScrollingBackground* s = strip(0.5f, 700.f, 0.f);
    const float x = s->getTile(2)->getPositionX();
    // At 350 units a second a frame of 0.1 s would move the tiles by 35 units; they may move by
    // only 10.
    step(0.1f);
    EXPECT_NEAR(s->getTile(2)->getPositionX(), x - 350.f / 35.f, 1e-3);
}

TEST_F(ScrollingBackgroundTest, ParallaxAndSpeedSetTheScrollSpeed)
{
    struct Case {
        float parallax, speed, scroll;
    };
    // The scroll speed is speed * (1 - parallax): 320 * 0.1 = 32, and a parallax of -0.2 gives 320
    // * 1.2 = 384, faster than the ground.
    const Case cases[] = {{0.f, 320.f, 320.f}, {0.9f, 320.f, 32.f}, {-0.2f, 320.f, 384.f}, {0.5f, 0.f, 0.f}};
    for (const Case& c : cases) {
        ScrollingBackground* s = strip(c.parallax, c.speed, 0.f);
        EXPECT_NEAR(s->getScrollSpeed(), c.scroll, 1e-4);
        // A new speed has to go through the same parallax factor, so doubling it doubles the
        // scroll speed.
        s->updateSpeed(2.f * c.speed);
        EXPECT_NEAR(s->getScrollSpeed(), 2.f * c.scroll, 1e-4);
    }
}

TEST_F(ScrollingBackgroundTest, AStripWithoutSpeedHasOneTileThatNeverWraps)
{
    ScrollingBackground* s = strip(0.f, 0.f, 0.f);
    EXPECT_EQ(s->getTileCount(), 1);
    const float x = s->getTile(0)->getPositionX();
    step(1.f / 60.f, 120);
    EXPECT_FLOAT_EQ(s->getTile(0)->getPositionX(), x);
}

TEST_F(ScrollingBackgroundTest, TilesBeyondTheRightEdgeAreHidden)
{
    ScrollingBackground* s = strip(0.f, 320.f, 500.f); // tiles 699 apart
    // A frame of no length lets the strip update its tiles without moving them.
    step(0.f);
    for (int i = 0; i < s->getTileCount(); ++i) {
        const float left = s->getTile(i)->getPositionX() - s->getTileWidth() / 2.f;
        EXPECT_EQ(s->getTile(i)->isVisible(), left <= 830.f) << i;
    }
    // Tile 3 lies 2097 units to the right of tile 0. This makes sure that the loop above has met a
    // hidden tile and not just visible ones.
    EXPECT_FALSE(s->getTile(3)->isVisible());
}

TEST_F(ScrollingBackgroundTest, FitHeightScalesTilesToAThousandUnitsHigh)
{
    ScrollingBackground* s = strip(0.f, 320.f, 0.f, "tall.png", true);
    // The frame is 500 high, so the scale is 1000 / 500 = 2, and the width grows with it from 100
    // to 200.
    EXPECT_FLOAT_EQ(s->getTile(0)->getScale(), 2.f);
    EXPECT_FLOAT_EQ(s->getTileWidth(), 200.f);
}

TEST_F(ScrollingBackgroundTest, AMovingFlagOffHoldsTheTiles)
{
    ScrollingBackground* s = strip(0.f, 320.f, 0.f);
    s->setMoving(false);
    const float x = s->getTile(0)->getPositionX();
    step(1.f / 60.f, 10);
    EXPECT_FLOAT_EQ(s->getTile(0)->getPositionX(), x);
    s->setTilesVisible(false);
    for (int i = 0; i < s->getTileCount(); ++i)
        EXPECT_FALSE(s->getTile(i)->isVisible());
}

TEST_F(ScrollingBackgroundTest, TilesGoIntoTheBatchNodeAndLeaveWithTheStrip)
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName("tile_200.png");
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::createWithTexture(frame->getTexture());
    scene()->addChild(batch);
    ScrollingBackground* s = ScrollingBackground::scrollingBackgroundWithFrameName(
        batch, "tile_200.png", 800.f, 0.f, 320.f, 0.f, 40.f, false);
    scene()->addChild(s);
    EXPECT_EQ(batch->getChildrenCount(), 6u);
    // The batch node, not the strip, is the parent of these tiles. Taking the strip off the scene
    // would leave them behind unless the strip removes them itself.
    EXPECT_EQ(s->getTile(0)->getParent(), batch);
    s->removeFromParentAndCleanup(true);
    step(0.f);
    EXPECT_EQ(batch->getChildrenCount(), 0u);
}

TEST_F(ScrollingBackgroundTest, AMissingFrameGivesNoStrip)
{
    EXPECT_EQ(ScrollingBackground::scrollingBackgroundWithFrameName(nullptr, "nothing.png", 800.f, 0.f, 320.f,
                                                                    0.f, 0.f, false),
              nullptr);
}

// The run's camera rises by moving the run, the strips' parent, down. Seen on screen the ground
// strip goes down with the world, and a strip of parallax p goes down by only 1 - 0.4 p of the
// rise: in the run's own space it rises with the camera by 0.4 p of the rise. Measured in a run
// scaled as on a 1280-wide screen, on the way up and back down.
TEST_F(ScrollingBackgroundTest, StripsRiseWithTheCameraByFourTenthsOfTheirParallaxTheGroundWithTheWorld)
{
    constexpr float kScale = 1280.f / 800.f;
    constexpr float kBaseY = 100.f;
    engine::Node* run = engine::Node::create();
    run->setScale(kScale);
    scene()->addChild(run);
    std::vector<ScrollingBackground*> strips;
    for (float parallax : {0.f, 0.5f, 0.9f})
        strips.push_back(ScrollingBackground::scrollingBackgroundWithFrameName(
            nullptr, "tile_200.png", 800.f, parallax, 320.f, 0.f, kBaseY, false));
    // A bush strip, nearer than the ground: it goes down on screen faster than the world.
    strips.push_back(ScrollingBackgroundRandomize::scrollingBackgroundRandomizeWithFrameName(
        nullptr, "tile_200.png", 800.f, -0.2f, 320.f, 600.f, kBaseY, false, 500.f, 1.f));
    for (ScrollingBackground* strip : strips)
        run->addChild(strip);
    // Goes through the tile's parent, so the scale and position of the run are included in the
    // result.
    auto onScreenY = [](const ScrollingBackground* strip) {
        const engine::Sprite* tile = strip->getTile(0);
        return tile->getParent()->convertToWorldSpace(tile->getPosition()).y;
    };
    // The rise goes down again and ends at 0, so a height that was added up frame by frame instead
    // of worked out from the run's position would show here.
    for (float rise : {250.f, 40.f, 0.f}) {
        SCOPED_TRACE(rise);
        // The run's position is in screen units. A strip has to divide it by the run's scale to
        // get the rise: 400 / 1.6 = 250.
        run->setPosition(Vec2(0.f, -rise * kScale));
        step(1.f / 60.f);
        for (const ScrollingBackground* strip : strips) {
            const float p = strip->getParallax();
            SCOPED_TRACE(p);
            // For a parallax of 0.5 and a rise of 250 the tile stands at 100 + 50 = 150 in the
            // run, and on screen at (100 - 200) * 1.6 = -160.
            EXPECT_NEAR(strip->getTile(0)->getPositionY(), kBaseY + 0.4f * p * rise, 1e-3f);
            EXPECT_NEAR(onScreenY(strip), (kBaseY - rise * (1.f - 0.4f * p)) * kScale, 1e-2f);
        }
    }
}
