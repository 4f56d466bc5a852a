/*
 * Checks a score counter that runs from its displayed value towards a target and draws the rounded
 * number with one sprite per digit. The fixture registers ten digit frames, 20 wide and 30 high,
 * before a counter is made. Some tests then jump to a value with show(), others count with
 * increaseBy() and step(); shown() turns the visible sprites back into text for comparison.
 */
#include "Classes/kit/GameScore.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/run/RunTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class GameScoreTest : public engine::testing::HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        for (int digit = 0; digit < 10; ++digit) {
            char name[8];
            std::snprintf(name, sizeof name, "%d.png", digit);
            runtest::addFrame(name, 20.f, 30.f);
        }
    }

    GameScore* score(bool showZero, float spacing = 0.f)
    {
        GameScore* s = GameScore::create(10.f, 300.f, showZero, 1.f, spacing);
        scene()->addChild(s);
        return s;
    }

    // The digits shown, highest first, read from the frames of the visible sprites.
    static std::string shown(const GameScore* s)
    {
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        std::string text;
        // Index 0 is the units digit, so running down from the top gives reading order; hidden
        // sprites are skipped and leave no gap in the text.
        for (int i = GameScore::kDigitCount - 1; i >= 0; --i) {
            const engine::Sprite* digit = s->getDigit(i);
            if (!digit->isVisible()) continue;
            for (int d = 0; d < 10; ++d) {
                char name[8];
                std::snprintf(name, sizeof name, "%d.png", d);
                if (const_cast<engine::Sprite*>(digit)->isFrameDisplayed(frames->spriteFrameByName(name))) {
                    text += static_cast<char>('0' + d);
                    break;
                }
            }
        }
        return text;
    }

    static void show(GameScore* s, float value)
    {
        // Target and displayed value are set together so that nothing is left to count;
        // adjustScore() then brings the sprites in line with the value.
        s->setTargetValue(value);
        s->setDisplayedValue(value);
        s->adjustScore();
    }
};

} // namespace

TEST_F(GameScoreTest, ShowsTheRoundedValueWithoutLeadingZeros)
{
    struct Case {
        bool showZero;
        float value;
        const char* text;
    };
    // The edge cases: 9.6 rounds up to 10, 12345678 keeps only its last seven digits, and -3 shows
    // nothing, as 0 does when zero is not shown.
    const Case cases[] = {
        {false, 0.f, ""},         {true, 0.f, "0"},           {true, 7.f, "7"},        {false, 105.f, "105"},
        {true, 9.6f, "10"},       {true, 12345678.f, "2345678"}, {true, 1000000.f, "1000000"},
        {false, -3.f, ""},
    };
    for (const Case& c : cases) {
        GameScore* s = score(c.showZero);
        show(s, c.value);
        EXPECT_EQ(shown(s), c.text) << c.value;
    }
}

TEST_F(GameScoreTest, DigitsAreLeftAlignedAndHangBelowTheNode)
{
    GameScore* s = score(true, -4.f);
    show(s, 305.f);
    // Highest digit at the left edge; each next one a digit width plus the spacing further.
    EXPECT_FLOAT_EQ(s->getDigit(2)->getPositionX(), 10.f);
    EXPECT_FLOAT_EQ(s->getDigit(1)->getPositionX(), 10.f + 16.f);
    EXPECT_FLOAT_EQ(s->getDigit(0)->getPositionX(), 10.f + 32.f);
    // Half the frame height of 30 below the node.
    EXPECT_FLOAT_EQ(s->getDigit(0)->getPositionY(), -15.f);
    // Spacing counts only between digits: three digits of 20 with two gaps of -4 give 52, and the
    // single digit below gives a plain 20.
    EXPECT_FLOAT_EQ(s->getWidth(), 3 * 20.f - 2 * 4.f);
    show(s, 0.f);
    EXPECT_FLOAT_EQ(s->getWidth(), 20.f);
}

TEST_F(GameScoreTest, CountingUpTakesAtLeastAHundredPerSecond)
{
    GameScore* s = score(true);
    s->increaseBy(10);
    EXPECT_TRUE(s->isAnimating());
    // Twice the remainder would be only 20 a second here, so the floor of 100 applies: 100 x 0.05
    // = 5 in each step.
    step(0.05f);
    EXPECT_FLOAT_EQ(s->getDisplayedValue(), 5.f);
    step(0.05f);
    EXPECT_FLOAT_EQ(s->getDisplayedValue(), 10.f);
    EXPECT_FALSE(s->isAnimating());
    EXPECT_EQ(shown(s), "10");
}

TEST_F(GameScoreTest, LargeDifferencesCountAtTwiceTheRemainderPerSecondWithoutOvershooting)
{
    GameScore* s = score(true);
    s->increaseBy(1000);
    step(0.1f);
    EXPECT_FLOAT_EQ(s->getDisplayedValue(), 200.f); // 2 x 1000 x 0.1
    step(0.1f);
    EXPECT_FLOAT_EQ(s->getDisplayedValue(), 360.f); // 200 + 2 x 800 x 0.1
    // 640 remain and the rate would cover 2 x 640 x 1 = 1280, so the step has to stop at the
    // target.
    step(1.f);
    EXPECT_FLOAT_EQ(s->getDisplayedValue(), 1000.f);
    EXPECT_EQ(shown(s), "1000");
}

TEST_F(GameScoreTest, TheTargetNeverGoesBelowZeroAndCountingDownWorks)
{
    GameScore* s = score(true);
    show(s, 200.f);
    // 200 - 500 would be -300; the target is held at 0 instead.
    s->increaseBy(-500);
    EXPECT_FLOAT_EQ(s->getTargetValue(), 0.f);
    step(1.f, 3);
    EXPECT_FLOAT_EQ(s->getDisplayedValue(), 0.f);
    EXPECT_EQ(shown(s), "0");
}

TEST_F(GameScoreTest, ResetShowsZeroAtOnce)
{
    GameScore* s = score(false);
    show(s, 42.f);
    s->reset();
    EXPECT_FLOAT_EQ(s->getTargetValue(), 0.f);
    EXPECT_EQ(shown(s), "");
    EXPECT_FLOAT_EQ(s->getWidth(), 0.f);
}

TEST_F(GameScoreTest, WithoutDigitFramesItCountsButShowsNothing)
{
    // Drops the frames that SetUp() registered, so the counter is created without a single digit
    // picture.
    engine::SpriteFrameCache::destroyInstance();
    GameScore* s = GameScore::create(0.f, 0.f, true, 1.f, 0.f);
    ASSERT_NE(s, nullptr);
    scene()->addChild(s);
    s->increaseBy(5);
    // The floor rate would cover 10 in this step, twice what is needed, so the count ends on 5.
    step(0.1f);
    EXPECT_FLOAT_EQ(s->getDisplayedValue(), 5.f);
    EXPECT_FLOAT_EQ(s->getWidth(), 0.f);
}
