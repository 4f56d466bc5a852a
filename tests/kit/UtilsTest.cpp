/*
 * Checks helpers for building frame animations, drawing an index by weight, and making user names
 * and picture addresses fit to use. The animation tests fill the shared frame cache with numbered
 * frames and read the numbers back from the animation, so order, rotation and gaps can be compared
 * as lists. The tests of single draws set the state of the C library's generator, so that a chosen
 * value comes next and the edges between weights can be hit exactly. Errors are recognised by
 * their log lines, which a LogCapture collects while it exists.
 */
#include "Classes/kit/Utils.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/AnimationFrame.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/support/HeadlessDirector.h"
#include "tests/support/LogCapture.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;
using engine::testing::HeadlessTest;
using engine::testing::LogCapture;

namespace {

constexpr int kFrameCount = 12;

// Frames "x_01.png" ... "x_12.png" in the sprite-frame cache; frame n is told apart by the x
// of its rectangle (10 n).
class UtilsAnimationTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        for (int n = 1; n <= kFrameCount; ++n)
            SpriteFrameCache::getInstance()->addSpriteFrame(
                SpriteFrame::createWithTexture(nullptr, Rect(10.f * static_cast<float>(n), 0.f, 10.f, 10.f)),
                Utils::getFrameName("x_", n));
    }
    void TearDown() override
    {
        // The cache is shared through getInstance, so the frames are taken out again; otherwise
        // tests that run later could find them.
        for (int n = 1; n <= kFrameCount; ++n)
            SpriteFrameCache::getInstance()->removeSpriteFrameByName(Utils::getFrameName("x_", n));
        HeadlessTest::TearDown();
    }

    static int frameNumber(const SpriteFrame* frame)
    {
        // Undoes the 10 n of SetUp. The added half guards against a quotient that falls just below
        // the whole number.
        return static_cast<int>(frame->getRect().origin.x / 10.f + 0.5f);
    }
    static std::vector<int> frameNumbers(const Animation* animation)
    {
        std::vector<int> numbers;
        for (const AnimationFrame* frame : animation->getFrames())
            numbers.push_back(frameNumber(frame->getSpriteFrame()));
        return numbers;
    }
};

// Makes the next lrand48() return `value` (0 to 2^31 - 1), by setting the generator's state
// to the one just before the state whose top 31 bits are `value`.
void makeNextDrawReturn(std::uint32_t value)
{
    // The generator works modulo 2^48, so only the low 48 bits of the state count.
    const std::uint64_t mask = (std::uint64_t(1) << 48) - 1;
    // These two are the standard constants of the rand48 family: the next state is state *
    // multiplier + increment. They must match the library's own, or the wrong value would be
    // drawn.
    const std::uint64_t multiplier = 0x5DEECE66DULL;
    const std::uint64_t increment = 0xB;
    std::uint64_t inverse = multiplier; // Newton's iteration for the inverse modulo 2^64
    // An odd number is its own inverse in the lowest three bits, and each round doubles the number
    // of correct bits: 3, 6, 12, 24, 48, 96. That is more than the 64 bits held here.
    for (int i = 0; i < 6; ++i)
        inverse *= 2 - multiplier * inverse;
    // lrand48 returns bits 17 to 47 of the new state, so the value goes there. The 17 bits below
    // it are dropped and can be zero.
    const std::uint64_t next = std::uint64_t(value) << 17;
    // Solves the step for the state before it. For small values the subtraction wraps around,
    // which does no harm: 2^48 divides 2^64, so the masked result is still right.
    const std::uint64_t state = (inverse * (next - increment)) & mask;
    // seed48 expects the lowest 16 bits first.
    unsigned short words[3] = {static_cast<unsigned short>(state & 0xFFFF),
                               static_cast<unsigned short>((state >> 16) & 0xFFFF),
                               static_cast<unsigned short>((state >> 32) & 0xFFFF)};
    seed48(words);
}

} // namespace

TEST(UtilsFrameNameTest, NumbersBelowTenGetALeadingZero)
{
    // Two digits are a minimum, not a fixed width, so 100 keeps all three.
    const struct {
        int number;
        const char* name;
    } cases[] = {{1, "duck_run_01.png"},  {9, "duck_run_09.png"},  {10, "duck_run_10.png"},
                 {12, "duck_run_12.png"}, {99, "duck_run_99.png"}, {100, "duck_run_100.png"}};
    for (const auto& c : cases)
        EXPECT_EQ(Utils::getFrameName("duck_run_", c.number), c.name) << c.number;
}

TEST_F(UtilsAnimationTest, FramesAreNumberedFromFirstPlusOneAndTurnedByRotate)
{
    // A rotation of 1 moves the last frame to the front, and a rotation of 2 turns 1 2 3 into 2 3
    // 1. Rotations count modulo the number of frames, so 13 over 12 frames acts like 1 and 12
    // changes nothing. A negative rotation is ignored.
    const struct {
        int first, count, rotate;
        std::vector<int> frames;
    } cases[] = {
        {0, 3, 0, {1, 2, 3}},
        {9, 2, 0, {10, 11}},
        {0, 12, 1, {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {0, 12, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {0, 12, 13, {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {0, 3, 2, {2, 3, 1}},
        {0, 3, -1, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        Animation* animation = Utils::getAnimation("x_", c.first, c.count, 0.1f, c.rotate);
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(frameNumbers(animation), c.frames)
            << "first " << c.first << " count " << c.count << " rotate " << c.rotate;
        EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.1f);
        EXPECT_FLOAT_EQ(animation->getDuration(), 0.1f * static_cast<float>(c.frames.size()));
    }
}

TEST_F(UtilsAnimationTest, AMissingFrameIsAssertedAndLeftOut)
{
    LogCapture log;
    // Frames 11 to 14 asked for; 13 and 14 are not in the cache.
    Animation* animation = Utils::getAnimation("x_", 10, 4, 0.2f, 1);
    ASSERT_NE(animation, nullptr);
    // The frames are turned after the missing ones are left out: 11 12 becomes 12 11. Turning all
    // four first would put 14 in front and leave 11 12.
    EXPECT_EQ(frameNumbers(animation), (std::vector<int>{12, 11}));
    // A failed assertion is only logged here, so the call goes on and reports each missing frame.
    EXPECT_EQ(log.count("Assert error"), 2u);
    EXPECT_TRUE(log.contains("Utils: no sprite frame x_13.png function:getAnimation line:"));
    EXPECT_TRUE(log.contains("Utils: no sprite frame x_14.png function:getAnimation line:"));
}

TEST_F(UtilsAnimationTest, AnAnimationOfNoFramesIsEmptyAndHasNoAction)
{
    LogCapture log;
    // The rotation of 3 matters: taken modulo a count of zero it would be a division by zero, so
    // an empty list has to be handled before the turn.
    EXPECT_TRUE(Utils::getAnimation("x_", 0, 0, 0.1f, 3)->getFrames().empty());
    EXPECT_TRUE(Utils::getAnimation("x_", 0, -4, 0.1f, 0)->getFrames().empty());
    // Every frame missing and a rotation asked for.
    EXPECT_TRUE(Utils::getAnimation("missing_", 0, 3, 0.1f, 2)->getFrames().empty());
    // Without a frame there is nothing to play, and the caller gets null instead of an action. It
    // has to check before running it.
    EXPECT_EQ(Utils::getAnimateAction("missing_", 0, 3, 0.1f, 0), nullptr);
}

TEST_F(UtilsAnimationTest, TheAnimateActionPlaysTheFramesOnceAndStaysOnTheLast)
{
    Sprite* sprite = Sprite::create();
    scene()->addChild(sprite);
    // The rotation of 1 makes the order 3 1 2, so the picture that stays at the end is 2 and not
    // 3.
    Animate* animate = Utils::getAnimateAction("x_", 0, 3, 0.1f, 1);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    sprite->runAction(animate);

    std::vector<int> shown;
    for (int frame = 0; frame < 12; ++frame) {
        step(0.03f);
        shown.push_back(frameNumber(sprite->displayFrame()));
    }
    // 0.03 s frames: each picture shows for three of them; after 0.3 s the last one stays.
    EXPECT_EQ(shown, (std::vector<int>{3, 3, 3, 1, 1, 1, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
}

TEST(UtilsRandomTest, DrawsOnABoundaryGoToTheLowerIndex)
{
    const std::uint32_t half = 1u << 30;            // r = 0.5
    const std::uint32_t quarter = 1u << 29;         // r = 0.25
    const std::uint32_t justAboveHalf = half + 128; // the next float above 0.5
    const std::uint32_t largest = 0x7FFFFFFF;       // r rounds to 1 in single precision
    // The draw is divided by 2^31 and compared with the running sum of the weights; the first sum
    // that is not below it wins. With 0.25, 0.25, 0.5 the sums are 0.25, 0.5 and 1, so 0.5 gives
    // index 1 and the next float above it gives 2. Adding 64 to the quarter is likewise the
    // smallest step a float shows there.
    const struct {
        std::vector<float> p;
        std::uint32_t draw;
        int index;
        // A failed draw also returns 0, so only the log tells it from a true pick of the first
        // entry.
        bool error;
    } cases[] = {
        {{0.5f, 0.5f}, 0, 0, false},
        {{0.5f, 0.5f}, half, 0, false},
        {{0.5f, 0.5f}, justAboveHalf, 1, false},
        {{0.5f, 0.5f}, largest, 1, false},
        {{0.25f, 0.25f, 0.5f}, quarter, 0, false},
        {{0.25f, 0.25f, 0.5f}, quarter + 64, 1, false},
        {{0.25f, 0.25f, 0.5f}, half, 1, false},
        {{0.25f, 0.25f, 0.5f}, justAboveHalf, 2, false},
        {{0.2f, 0.3f}, 1503238554, 0, true}, // r = 0.7: the weights only reach 0.5
        {{0.2f, 0.3f}, half, 1, false},      // the top of the last interval is inside it
        {{0.2f, 0.3f}, justAboveHalf, 0, true},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so an error line from an earlier draw is not counted again.
        LogCapture log;
        makeNextDrawReturn(c.draw);
        EXPECT_EQ(Utils::randomIntWithProbability(c.p.data(), static_cast<int>(c.p.size())), c.index)
            << "draw " << c.draw << " over " << c.p.size() << " weights";
        EXPECT_EQ(log.contains("randomIntWithProbability ERROR"), c.error) << "draw " << c.draw;
    }
}

TEST(UtilsRandomTest, NoEntriesIsAnErrorAndGivesZero)
{
    LogCapture log;
    const float p[] = {1.f};
    EXPECT_EQ(Utils::randomIntWithProbability(p, 0), 0);
    // A null list is refused even though the count claims three entries.
    EXPECT_EQ(Utils::randomIntWithProbability(nullptr, 3), 0);
    EXPECT_EQ(log.count("randomIntWithProbability ERROR"), 2u);
}

TEST(UtilsRandomTest, SeededDrawsFollowTheWeightsAndRepeatWithTheSeed)
{
    // The gift prizes' weights.
    const float p[] = {0.1f, 0.15f, 0.2f, 0.15f, 0.15f, 0.05f, 0.15f, 0.05f};
    const int n = 8;
    const int draws = 200000;
    srand48(42);
    std::vector<int> counts(n, 0);
    std::vector<int> firstDraws;
    for (int i = 0; i < draws; ++i) {
        int index = Utils::randomIntWithProbability(p, n);
        // Checked before the index is used on the counts, as a wrong one would write outside the
        // vector.
        ASSERT_GE(index, 0);
        ASSERT_LT(index, n);
        ++counts[static_cast<std::size_t>(index)];
        if (i < 20) firstDraws.push_back(index);
    }
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(static_cast<double>(counts[static_cast<std::size_t>(i)]) / draws, p[i], 0.005) << i;

    // The same seed has to give the same picks, which also requires that a pick depends on nothing
    // but the draws and the weights.
    srand48(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Utils::randomIntWithProbability(p, n), firstDraws[static_cast<std::size_t>(i)]) << i;
}

TEST(UtilsTextTest, NamesThePlatformCannotShowBecomeCowUser)
{
    // A question mark anywhere, or a space in front, replaces the whole name. A space at the end
    // is kept, an empty name stays empty, and letters outside ASCII pass unchanged.
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"?ohn", "Cow User"},
        {"Jo?n", "Cow User"},
        {" John", "Cow User"},
        {"???", "Cow User"},
        {"John ", "John "},
        {"John D.", "John D."},
        {"", ""},
        {"Žofia K.", "Žofia K."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::fixUserName(c.name), c.shown) << '"' << c.name << '"';
}

TEST(UtilsTextTest, PictureUrlPutsTheIdBetweenTheEndpointAndTheQuery)
{
    EXPECT_EQ(Utils::getFacebookProfilePictureUrl("100004262812345"),
              "https://graph.facebook.com/100004262812345/picture?type=normal");
    // Letters, digits and the marks . _ - ~ need no escaping in an address and stay as they are.
    EXPECT_EQ(Utils::getFacebookProfilePictureUrl("john.doe_1-x~"),
              "https://graph.facebook.com/john.doe_1-x~/picture?type=normal");
}

TEST(UtilsTextTest, AnIdCannotLeaveItsPlaceInThePictureUrl)
{
    // Slashes, question marks, equals signs and hashes are escaped, so the id remains one part of
    // the path and cannot start another path, a query or a fragment. The dots may stay, as without
    // real slashes they do not climb.
    EXPECT_EQ(Utils::getFacebookProfilePictureUrl("1/../../me?x=1#"),
              "https://graph.facebook.com/1%2F..%2F..%2Fme%3Fx%3D1%23/picture?type=normal");
    // A space becomes %20 and not a plus, and the line ends are escaped too.
    EXPECT_EQ(Utils::getFacebookProfilePictureUrl("a b\r\n"),
              "https://graph.facebook.com/a%20b%0D%0A/picture?type=normal");
}
