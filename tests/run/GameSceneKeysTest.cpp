// The desktop's keys in the run, through the engine's keypad dispatch as the host sends them.
#include "engine/core/KeyCode.h"
#include "tests/run/RunTestSupport.h"

#include <gtest/gtest.h>

using namespace runtest;

namespace {

// Starts a fresh run with the cow for each test, so that key states and counters begin at zero.
// The assertions in SetUp keep a test body from running without a run or a cow, which is why cow()
// can dereference without checking.
class GameSceneKeysTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        mRun = TestRun::start(true);
        ASSERT_NE(mRun, nullptr);
        ASSERT_NE(mRun->cow(), nullptr);
        mRun->calls.clear(); // what entering the stage did
    }
    TestCow& cow() { return *mRun->cow(); }
    TestRun* mRun = nullptr;
};

TEST_F(GameSceneKeysTest, EachUpKeyJumpsAndEachDownKeySlidesUntilReleased)
{
    struct Case {
        int key;
        bool up;
    };
    for (const Case& c :
         {Case{engine::eKeyUp, true}, Case{engine::eKeySpace, true}, Case{engine::eKeyW, true},
          Case{engine::eKeyGamepadA, true}, Case{engine::eKeyDown, false}, Case{engine::eKeyS, false},
          Case{engine::eKeyGamepadB, false}}) {
        SCOPED_TRACE("key " + std::to_string(c.key));
        // The counters run on through all seven keys, so each key is judged by the difference from
        // here.
        const int jumps = cow().jumps, releases = cow().jumpReleases;
        const int slides = cow().slides, slideEnds = cow().slideEnds;
        keyPress(c.key);
        EXPECT_EQ(cow().jumps - jumps, c.up ? 1 : 0);
        EXPECT_EQ(cow().slides - slides, c.up ? 0 : 1);
        EXPECT_EQ(cow().jumpReleases - releases, 0);
        EXPECT_EQ(cow().slideEnds - slideEnds, 0);
        keyRelease(c.key);
        EXPECT_EQ(cow().jumpReleases - releases, c.up ? 1 : 0);
        EXPECT_EQ(cow().slideEnds - slideEnds, c.up ? 0 : 1);
    }
}

TEST_F(GameSceneKeysTest, TwoKeysOfAPairHoldOnePressUntilTheLastIsLetGo)
{
    // Space and Up act as one button: the first press starts the jump, the second adds nothing,
    // and the release is reported when neither is held.
    keyPress(engine::eKeySpace);
    keyPress(engine::eKeyUp);
    EXPECT_EQ(cow().jumps, 1);
    keyRelease(engine::eKeySpace);
    EXPECT_EQ(cow().jumpReleases, 0) << "Up is still held";
    keyRelease(engine::eKeyUp);
    EXPECT_EQ(cow().jumpReleases, 1);

    // The same for the slide, but this time the key pressed last is let go first, so the order of
    // release does not matter.
    keyPress(engine::eKeyS);
    keyPress(engine::eKeyDown);
    keyRelease(engine::eKeyDown);
    EXPECT_EQ(cow().slides, 1);
    EXPECT_EQ(cow().slideEnds, 0);
    keyRelease(engine::eKeyS);
    EXPECT_EQ(cow().slideEnds, 1);
}

TEST_F(GameSceneKeysTest, ReleasesOfKeysNotHeldAndOtherKeysDoNothing)
{
    keyRelease(engine::eKeyUp);
    keyRelease(engine::eKeyS);
    for (int key : {engine::eKeyA, engine::eKeyEnter, engine::eKeyLeft, engine::eKeyRight, engine::eKeyTab}) {
        keyPress(key);
        keyRelease(key);
    }
    // The counters only go up, so a sum of zero means that each one is zero.
    EXPECT_EQ(cow().jumps + cow().jumpReleases + cow().slides + cow().slideEnds, 0);
    EXPECT_TRUE(mRun->calls.empty());
}

TEST_F(GameSceneKeysTest, EscapeAndBackspaceAreTheBackKey)
{
    keyPress(engine::eKeyEscape);
    keyRelease(engine::eKeyEscape);
    keyPress(engine::eKeyBackspace);
    pressBack(); // what the desktop host sends for both
    // One entry each for Escape, Backspace and the host's back call; releasing Escape adds none.
    EXPECT_EQ(mRun->calls, (std::vector<std::string>{"pause", "pause", "pause"}));
}

TEST_F(GameSceneKeysTest, WhilePausedAKeyDoesNotJumpButItsReleaseStillEndsTheJump)
{
    keyPress(engine::eKeyUp);
    // The pause is set while Up is down, so its release arrives in the paused state and must still
    // get through, or the cow would go on as if the key were held.
    mRun->mPaused = true;
    keyRelease(engine::eKeyUp);
    EXPECT_EQ(cow().jumpReleases, 1);
    keyPress(engine::eKeySpace);
    keyPress(engine::eKeyDown);
    // Still the one jump from before the pause: the two presses are remembered as held but start
    // nothing.
    EXPECT_EQ(cow().jumps, 1);
    EXPECT_EQ(cow().slides, 0);
    // Let go after the pause: the presses made in it are released like any other.
    mRun->mPaused = false;
    keyRelease(engine::eKeySpace);
    keyRelease(engine::eKeyDown);
    // The second release belongs to Space, whose press started no jump. Likewise one slide end is
    // reported although no slide began, so the cow has to accept an end without a start.
    EXPECT_EQ(cow().jumpReleases, 2);
    EXPECT_EQ(cow().slideEnds, 1);
    // The keys are free again.
    keyPress(engine::eKeyW);
    // A new jump shows that no key of the pair is still taken for held, which would have swallowed
    // this press.
    EXPECT_EQ(cow().jumps, 2);
}

} // namespace
