/*
 * Plays animations on a sprite and checks which picture it shows as time passes. The fixture puts
 * one sprite in the scene, and the tests give it actions, move the clock on with step() and read
 * the result back through shown(), which turns the texture rectangle into a picture number again.
 * Timing, loops, restoring, reversing and refused input are covered this way. The animation cache
 * and the flip actions are tested on the same fixture.
 */
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/AnimationCache.h"
#include "engine/actions/AnimationFrame.h"
#include "engine/actions/FlipX.h"
#include "engine/actions/FlipY.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "tests/engine/actions/ActionTestSupport.h"

#include <cmath>

using namespace engine;
using namespace engine::testing;

namespace {

// Pictures told apart by the x of their rectangle: picture i sits at x = 10 i.
class AnimateTest : public ActionTest {
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        mSprite = Sprite::create();
        scene()->addChild(mSprite);
        // 99 lies above every index the tests animate through, so reading 99 means that the
        // original picture is on screen.
        mSprite->setDisplayFrame(picture(99)); // what the sprite shows before animating
    }
    void TearDown() override
    {
        // The cache is one shared instance, so it is dropped after each test. Otherwise names
        // added by one test would be found by the next.
        AnimationCache::destroyInstance();
        ActionTest::TearDown();
    }

    static SpriteFrame* picture(int i)
    {
        // No texture is needed, because the tests look at the rectangle alone. Picture 3, for
        // example, gets x = 30, and shown() divides by 10 to get 3 back.
        return SpriteFrame::createWithTexture(nullptr, Rect(10.f * static_cast<float>(i), 0.f, 10.f, 10.f));
    }
    static std::vector<SpriteFrame*> pictures(int count)
    {
        std::vector<SpriteFrame*> frames;
        for (int i = 0; i < count; ++i)
            frames.push_back(picture(i));
        return frames;
    }
    // The picture shown now.
    int shown() const { return static_cast<int>(std::lround(mSprite->getTextureRect().origin.x / 10.f)); }
    Sprite* sprite() { return mSprite; }

private:
    Sprite* mSprite = nullptr;
};

} // namespace

TEST_F(AnimateTest, EachPictureShowsFromItsStartTimeOverUnevenFrames)
{
    sprite()->runAction(Animate::create(Animation::createWithSpriteFrames(pictures(5), 0.1f)));
    double elapsed = 0.0;
    // The running sums are 0.016, 0.066, 0.082, 0.112, 0.232, 0.233, 0.283, 0.333 and 0.349. None
    // falls on a multiple of 0.1, where rounding could decide the picture, and the 0.12 step is
    // longer than a whole picture.
    for (float dt : {0.016f, 0.05f, 0.016f, 0.03f, 0.12f, 0.001f, 0.05f, 0.05f, 0.016f}) {
        step(dt);
        elapsed += dt;
        const int expected = std::min(4, static_cast<int>(std::floor(elapsed / 0.1)));
        EXPECT_EQ(shown(), expected) << "after " << elapsed << " s";
    }
    // This takes the time to 0.549 s, past the 0.5 s that five pictures last, so the action ends
    // here.
    step(0.2f);
    EXPECT_EQ(shown(), 4); // the last picture stays without restore
    EXPECT_EQ(sprite()->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, DelayUnitsAndLoopsShapeTheTimeline)
{
    std::vector<AnimationFrame*> frames = {AnimationFrame::create(picture(0), 1.f),
                                           AnimationFrame::create(picture(1), 2.f),
                                           AnimationFrame::create(picture(2), 1.f)};
    Animation* animation = Animation::createWithAnimationFrames(frames, 0.1f, 2);
    // The delay units add up to 1 + 2 + 1 = 4, at 0.1 s each. The animation reports one loop,
    // while the action below counts both and gets 0.8 s.
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.4f);
    Animate* animate = Animate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
    sprite()->runAction(animate);
    struct Check {
        float dt;
        int picture;
    };
    // Picture 1 fills 0.1 to 0.3 s of each loop, so it is seen at 0.15 and at 0.25. The second
    // loop starts at 0.4: 0.45 shows picture 0 again, and 0.75 is 0.35 into the loop, which is
    // picture 2. The last step goes past the end at 0.8.
    const Check checks[] = {{0.05f, 0}, {0.1f, 1}, {0.1f, 1}, {0.1f, 2},
                            {0.1f, 0},  {0.1f, 1}, {0.2f, 2}, {0.1f, 2}};
    float elapsed = 0.f;
    for (const Check& c : checks) {
        step(c.dt);
        elapsed += c.dt;
        EXPECT_EQ(shown(), c.picture) << "after " << elapsed << " s";
    }
    EXPECT_EQ(sprite()->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, RestoresTheOriginalPictureWhenItFinishes)
{
    Animation* animation = Animation::createWithSpriteFrames(pictures(3), 0.1f);
    animation->setRestoreOriginalFrame(true);
    animation->retain(); // used twice, across frames
    sprite()->runAction(Animate::create(animation));
    step(0.15f);
    EXPECT_EQ(shown(), 1);
    step(0.2f);
    EXPECT_EQ(shown(), 99);

    // Removed early, the sprite keeps what it shows.
    sprite()->runAction(Animate::create(animation));
    step(0.15f);
    sprite()->stopAllActions();
    // Together with the step before, this passes the 0.3 s at which the animation would have
    // ended, so a restore that still happened after the stop would show up as 99.
    step(0.2f);
    EXPECT_EQ(shown(), 1);
    animation->release();
}

TEST_F(AnimateTest, RunsForeverInStepWithTheClock)
{
    // Coin spin: 12 pictures of 1/24 s each.
    sprite()->runAction(
        RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(pictures(12), 1.f / 24.f))));
    // A picture lasts 2.5 steps and a loop 30, so 5000 steps make over 160 loops. If time left
    // over at the end of a loop were lost, the error would add up and the pictures would fall
    // behind.
    const float dt = 1.f / 60.f;
    for (int frames = 1; frames <= 5000; ++frames) {
        step(dt);
        // Multiplying, rather than summing dt, keeps rounding errors from piling up in the
        // expected time.
        const double t = static_cast<double>(dt) * frames;
        // Frame 7 gives 7 * 0.4 = 2.8, so picture 2. Each fifth frame lands on a whole number, as
        // frame 5 does with 2.0, and is skipped below.
        const double picture = std::fmod(t * 24.0, 12.0);
        // Skip the instants where rounding may put either neighbour on screen.
        if (std::fabs(picture - std::round(picture)) < 1e-3) continue;
        ASSERT_EQ(shown(), static_cast<int>(picture) % 12) << "frame " << frames;
    }
}

TEST_F(AnimateTest, ReversePlaysThePicturesBackwards)
{
    Animate* forward = Animate::create(Animation::createWithSpriteFrames(pictures(4), 0.1f));
    Animate* backward = forward->reverse();
    ASSERT_NE(backward, nullptr);
    sprite()->runAction(backward);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        // The short first step puts the samples at 0.05, 0.15, 0.25 and 0.35 s, in the middle of
        // each picture and away from the changes.
        step(i == 0 ? 0.05f : 0.1f);
        seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0}));
}

TEST_F(AnimateTest, MissingPicturesAreLeftOutAndEmptyAnimationsRefused)
{
    Animation* animation = Animation::createWithSpriteFrames({picture(0), nullptr, picture(2)}, 0.1f);
    ASSERT_NE(animation, nullptr);
    // The null entry takes up no time either: two pictures of 0.1 s give 0.2 s, not 0.3.
    EXPECT_EQ(animation->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.2f);
    // Refusal is reported as a null result, so callers that may pass an empty animation have to
    // check for it.
    EXPECT_EQ(Animate::create(Animation::create()), nullptr);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    EXPECT_EQ(AnimationFrame::create(nullptr, 1.f), nullptr);
}

TEST_F(AnimateTest, OnANodeThatIsNotASpriteNothingHappens)
{
    node()->runAction(Animate::create(Animation::createWithSpriteFrames(pictures(2), 0.1f)));
    step(0.1f, 3);
    // The action still uses up its 0.2 s and leaves the node, even though it has nothing to draw
    // on.
    EXPECT_EQ(node()->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, TheCacheKeepsAnimationsByName)
{
    AnimationCache* cache = AnimationCache::getInstance();
    Animation* run = Animation::createWithSpriteFrames(pictures(3), 0.1f);
    Animation* idle = Animation::createWithSpriteFrames(pictures(2), 0.2f);
    cache->addAnimation(run, "run");
    cache->addAnimation(idle, "idle");
    step(0.f); // the pool lets go; the cache keeps them
    EXPECT_EQ(cache->getAnimation("run"), run);
    EXPECT_EQ(cache->getAnimation("idle"), idle);
    EXPECT_EQ(cache->getAnimation("jump"), nullptr);

    Animation* faster = Animation::createWithSpriteFrames(pictures(3), 0.05f);
    cache->addAnimation(faster, "run"); // replaces
    // The entry is swapped in place, so the size stays at 2. The old animation had been kept alive
    // by the cache, so run must not be used from here on.
    EXPECT_EQ(cache->getAnimation("run"), faster);
    EXPECT_EQ(cache->size(), 2u);
    cache->removeAnimation("idle");
    EXPECT_EQ(cache->getAnimation("idle"), nullptr);
    cache->removeAnimation("idle"); // twice is harmless
    EXPECT_EQ(cache->size(), 1u);
}

TEST_F(AnimateTest, FlipActionsMirrorASpriteAndReverseEachOther)
{
    // Flips take no time, so a single step of zero length completes the whole sequence.
    sprite()->runAction(Sequence::create(FlipX::create(true), FlipY::create(true)));
    step(0.f);
    EXPECT_TRUE(sprite()->isFlipX());
    EXPECT_TRUE(sprite()->isFlipY());
    // The reverse of a flip sets the opposite value, which here clears both flags set above.
    sprite()->runAction(Sequence::create(FlipX::create(true)->reverse(), FlipY::create(true)->reverse()));
    step(0.f);
    EXPECT_FALSE(sprite()->isFlipX());
    EXPECT_FALSE(sprite()->isFlipY());
    node()->runAction(FlipX::create(true)); // not a sprite: ignored
    step(0.f);
}
