/*
 * Follows a letter through its possible ends: eaten, gone off the screen, or destroyed by the run.
 * Each test places one letter, runs frames and compares the strings in which the run records eaten
 * and missed letters; a repeated report would make such a string longer. An eaten letter hands its
 * label to the HUD, so label and letter are retained separately where both are checked after
 * removal.
 */
#include "Classes/actors/Letter.h"
#include "Classes/run/GameHud.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Sprite.h"
#include "tests/level/ItemsTestRun.h"

using engine::Vec2;
using itemstest::ItemsTest;

namespace {

class LetterTest : public ItemsTest {
protected:
    void SetUp() override
    {
        ItemsTest::SetUp();
        stopWorld();
    }
    // A letter centred at `centre` of the items layer (the shine is 256 x 0.6 wide).
    Letter* letterAt(const Vec2& centre, char letter = 'A')
    {
        return place(Letter::create(run(), centre.x - 76.8f, centre.y, letter));
    }
};

TEST_F(LetterTest, BobsInFrontOfItsTurningShine)
{
    // The x given to create() is the left edge of the shine: 256 x 0.6 = 153.6 wide, so the centre
    // lies 76.8 further right, at 576.8.
    Letter* letter = place(Letter::create(run(), 500.f, 300.f, 'B'));
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->getPhysicsObjectType(), ePhysicsObjectLetter);
    EXPECT_NEAR(letter->getPositionX(), 500.f + 76.8f, 0.01f);
    EXPECT_EQ(letter->getLabel()->getString(), "B");
    EXPECT_FLOAT_EQ(letter->getLabel()->getScale(), 1.8f);
    EXPECT_EQ(letter->getShine()->getOpacity(), 128);
    EXPECT_EQ(letter->getShine()->getParent(), letter);
    EXPECT_EQ(letter->getChildren().front(), letter->getShine()) << "the shine is behind the letter";
    EXPECT_EQ(run()->mObstacleCount + run()->mCoinCount, 0) << "letters are not counted";
    advance(0.3f);
    EXPECT_NEAR(letter->getLabel()->getPositionY(), 15.f, 0.5f);
    advance(0.3f);
    EXPECT_NEAR(letter->getLabel()->getPositionY(), 0.f, 0.5f);
    // After 0.6 s of a 3 s turn the angle is 360 x 0.6 / 3 = 72 degrees.
    EXPECT_NEAR(letter->getShine()->getRotation(), 72.f, 1.f) << "a turn every 3 s";
}

TEST_F(LetterTest, EatenOnceFliesToTheWordBannerAndIsNeverMissed)
{
    Letter* letter = letterAt(Vec2(266.f, 120.f));
    engine::LabelBMFont* label = letter->getLabel();
    label->retain();
    letter->retain();
    frames(1);
    EXPECT_EQ(run()->eaten, "A");
    EXPECT_TRUE(letter->isCollected());
    EXPECT_EQ(letter->getShine(), nullptr);
    EXPECT_EQ(label->getParent(), run()->getGameHud());
    EXPECT_EQ(plays("daily_word.wav"), 1u);
    // With the first frame this makes 29: the label has reached its target above the screen but
    // still hangs in the HUD. The next two frames remove it.
    frames(28);
    EXPECT_NEAR(label->getPositionX(), 400.f, 0.01f);
    EXPECT_NEAR(label->getPositionY(), run()->getRealH() + 50.f, 0.01f);
    frames(2);
    EXPECT_EQ(label->getParent(), nullptr);
    EXPECT_EQ(letter->getParent(), nullptr);
    EXPECT_EQ(run()->eaten, "A");
    EXPECT_EQ(run()->missed, "");
    label->release();
    letter->release();
}

TEST_F(LetterTest, LetterThatLeavesTheScreenIsMissedOnceEvenWhenDestroyedAgain)
{
    Letter* letter = letterAt(Vec2(-60.f, 300.f), 'W');
    letter->retain();
    frames(34);
    EXPECT_EQ(run()->missed, "W");
    EXPECT_EQ(letter->getParent(), nullptr);
    // The letter has already reported its loss and left its parent; a second destroy must not
    // append another "W".
    letter->destroy(true);
    EXPECT_EQ(run()->missed, "W");
    letter->release();
    frames(1);
    EXPECT_EQ(run()->missed, "W");
    EXPECT_EQ(run()->eaten, "");
}

TEST_F(LetterTest, LetterTheRunClearsAwayUneatenCountsAsMissed)
{
    Letter* letter = letterAt(Vec2(600.f, 300.f), 'V');
    frames(3);
    letter->destroy(true);
    EXPECT_EQ(run()->missed, "V");
    frames(40);
    EXPECT_EQ(run()->missed, "V");
}

TEST_F(LetterTest, EatenLetterDestroyedDuringItsFlightIsNotMissed)
{
    Letter* letter = letterAt(Vec2(266.f, 120.f));
    frames(2);
    // Two frames in, the letter is eaten but its flight is still running, so this destroy must not
    // turn it into a miss.
    letter->destroy(true);
    EXPECT_EQ(run()->eaten, "A");
    EXPECT_EQ(run()->missed, "");
}

} // namespace
