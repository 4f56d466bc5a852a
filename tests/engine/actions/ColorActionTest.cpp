/*
 * Fades and tints a coloured node and compares its opacity or colour with hand-computed values at
 * chosen times. The fixture adds a NodeRGBA to the scene, since the plain node from the base
 * fixture has no colour to change. Most checks stop part of the way through as well as at the end,
 * so both the interpolation and the exact final value are covered.
 */
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintBy.h"
#include "engine/actions/TintTo.h"
#include "engine/scene/NodeRGBA.h"
#include "tests/engine/actions/ActionTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

class ColorActionTest : public ActionTest {
protected:
    void SetUp() override
    {
        ActionTest::SetUp();
        mColored = NodeRGBA::create();
        scene()->addChild(mColored);
    }
    NodeRGBA* colored() { return mColored; }

private:
    NodeRGBA* mColored = nullptr;
};

} // namespace

TEST_F(ColorActionTest, FadeToGoesFromTheCurrentOpacityAndEndsExactly)
{
    colored()->setOpacity(200);
    colored()->runAction(FadeTo::create(1.f, 100));
    // A quarter of the way from 200 to 100 is 175, and after 0.75 s it is 125.
    step(0.25f);
    EXPECT_EQ(colored()->getOpacity(), 175);
    step(0.5f);
    EXPECT_EQ(colored()->getOpacity(), 125);
    // Just 0.25 s of the fade is left, so it ends inside this run of irregular steps and must
    // still land on exactly 100.
    for (float dt : unevenFrames(0.5f))
        step(dt);
    EXPECT_EQ(colored()->getOpacity(), 100);
}

TEST_F(ColorActionTest, FadeInAndOutReachTheEndsAndReverseEachOther)
{
    colored()->setOpacity(64);
    colored()->runAction(FadeIn::create(0.5f));
    step(0.25f);
    // The exact value is 159.5, so cutting off the fraction would give 159 and fail here.
    EXPECT_EQ(colored()->getOpacity(), 160); // halfway from 64 to 255, rounded
    step(0.25f);
    EXPECT_EQ(colored()->getOpacity(), 255);

    FadeOut* out = FadeOut::create(0.2f);
    EXPECT_EQ(out->getEndOpacity(), 0);
    FadeTo* back = out->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getEndOpacity(), 255);
    // reverse() is declared to return the more general FadeTo, so the cast is needed to show that
    // the object really is a FadeIn.
    EXPECT_NE(dynamic_cast<FadeIn*>(back), nullptr);
}

TEST_F(ColorActionTest, ABlinkingShieldFadesOutAndInNTimes)
{
    colored()->runAction(
        Sequence::create(Repeat::create(Sequence::create(FadeOut::create(0.5f), FadeIn::create(0.5f)), 3),
                         FadeOut::create(0.2f)));
    for (int cycle = 0; cycle < 3; ++cycle) {
        // Each step ends exactly where one fade hands over to the next, so the end value must be
        // written before the following fade starts.
        step(0.5f);
        EXPECT_EQ(colored()->getOpacity(), 0) << cycle;
        step(0.5f);
        EXPECT_EQ(colored()->getOpacity(), 255) << cycle;
    }
    step(0.1f);
    // Halfway from 255 to 0 is 127.5, which rounds up to 128.
    EXPECT_EQ(colored()->getOpacity(), 128);
    step(0.1f);
    EXPECT_EQ(colored()->getOpacity(), 0);
    EXPECT_EQ(colored()->numberOfRunningActions(), 0u);
}

TEST_F(ColorActionTest, TintToAndTintByChangeTheColour)
{
    colored()->setColor(Color3B(0, 100, 255));
    colored()->runAction(TintTo::create(1.f, 200, 100, 55));
    step(0.5f);
    // Each channel moves on its own: red 0 to 200 is at 100, green stays at 100, and blue 255 to
    // 55 is at 155.
    EXPECT_EQ(colored()->getColor(), Color3B(100, 100, 155));
    step(0.5f);
    EXPECT_EQ(colored()->getColor(), Color3B(200, 100, 55));

    // Channels stay within 0..255, and the reverse undoes an unclamped tint.
    colored()->setColor(Color3B(10, 128, 250));
    TintBy* tint = TintBy::create(0.5f, -40, 20, 40);
    colored()->runAction(tint);
    step(0.5f);
    // Red would be 10 - 40 = -30 and is held at 0, blue would be 250 + 40 = 290 and is held at
    // 255.
    EXPECT_EQ(colored()->getColor(), Color3B(0, 148, 255));
    // Starting at 100 keeps every channel inside the range. After clamping, the reverse could not
    // get back: red held at 0 would return to 40, not to 10.
    colored()->setColor(Color3B(100, 100, 100));
    colored()->runAction(
        Sequence::create(TintBy::create(0.5f, -40, 20, 40), TintBy::create(0.5f, -40, 20, 40)->reverse()));
    step(0.5f);
    EXPECT_EQ(colored()->getColor(), Color3B(60, 120, 140));
    step(0.5f);
    EXPECT_EQ(colored()->getColor(), Color3B(100, 100, 100));
}

TEST_F(ColorActionTest, ATargetWithoutColourIsLeftAlone)
{
    node()->runAction(Sequence::create(FadeOut::create(0.1f), TintTo::create(0.1f, 1, 2, 3),
                                       TintBy::create(0.1f, 1, 1, 1)));
    // The three actions last 0.3 s together, so the fourth step is spare. They run out normally
    // although they change nothing.
    step(0.1f, 4);
    EXPECT_EQ(node()->numberOfRunningActions(), 0u);
}
