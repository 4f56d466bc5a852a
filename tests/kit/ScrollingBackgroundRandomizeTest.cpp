/*
 * Checks a strip that mirrors and spaces its tiles at random by predicting its draws. Each test
 * seeds lrand48, takes the draws itself, seeds again with the same number and lets the strip take
 * them. The order and number of the strip's draws are therefore part of what the tests pin down.
 */
#include "Classes/kit/ScrollingBackgroundRandomize.h"
#include "engine/scene/Sprite.h"
#include "tests/run/RunTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ScrollingBackgroundRandomizeTest : public engine::testing::HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        runtest::addFrame("bush.png", 200.f, 80.f);
    }
};

// Has to give the same float as the strip's own draw, since the tests compare its flips and gaps
// with these.
float draw() { return static_cast<float>(lrand48() * (1.0 / 2147483648.0)); }

} // namespace

TEST_F(ScrollingBackgroundRandomizeTest, TilesStartMirroredAtRandomAndScaled)
{
    srand48(7);
    std::vector<bool> flips;
    for (int i = 0; i < 6; ++i) flips.push_back(draw() > 0.5f);
    srand48(7);
    ScrollingBackgroundRandomize* s = ScrollingBackgroundRandomize::scrollingBackgroundRandomizeWithFrameName(
        nullptr, "bush.png", 800.f, -0.2f, 320.f, 600.f, 40.5f, false, 500.f, 0.5f);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTileCount(), 10); // ceil(830 / 100) + 1 with tiles scaled to 100 wide
    // The scaled tile is 100 wide and the gap of 600 is added unscaled.
    EXPECT_FLOAT_EQ(s->getTileWidth(), 700.f);
    EXPECT_FLOAT_EQ(s->getTile(0)->getScale(), 0.5f);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s->getTile(i)->isFlipX(), flips[static_cast<std::size_t>(i)]) << i;
}

TEST_F(ScrollingBackgroundRandomizeTest, AWrappedTileComesBackFurtherByARandomPartOfTheRandomGap)
{
    ScrollingBackgroundRandomize* s = ScrollingBackgroundRandomize::scrollingBackgroundRandomizeWithFrameName(
        nullptr, "bush.png", 800.f, 0.f, 350.f, 0.f, 40.5f, false, 500.f, 1.f);
    scene()->addChild(s);
    engine::Sprite* first = s->getTile(0);
    // Walk the first tile to just before its wrap, 10 units a frame.
    while (first->getPositionX() - 10.f + 100.f >= -30.f) step(1.f / 35.f);
    const float before = first->getPositionX();
    const long seed = 99;
    srand48(seed);
    // A wrap draws the flip first and the gap second; in the other order both predictions would be
    // off.
    const bool flip = draw() > 0.5f;
    const float gap = draw() * 500.f;
    srand48(seed);
    step(1.f / 35.f);
    EXPECT_NEAR(first->getPositionX(), before - 10.f + 6.f * 199.f + gap, 1e-2);
    EXPECT_EQ(first->isFlipX(), flip);
}
