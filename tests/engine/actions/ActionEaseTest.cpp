/*
 * Checks eased actions against the plain curve functions they are meant to follow. One table pairs
 * each ease with its curve, and the path tests loop over it, so a new row is covered by both the
 * forward and the reverse check. The forward test runs through the scene's frames, while the
 * reverse test calls update() by hand on nodes outside any scene. The remaining tests cover
 * cloning, one dialog-like scale and refused arguments.
 */
#include "engine/actions/EaseBack.h"
#include "engine/actions/EaseBounce.h"
#include "engine/actions/EaseElastic.h"
#include "engine/actions/EaseExponential.h"
#include "engine/actions/EaseRate.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/Easing.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "tests/engine/actions/ActionTestSupport.h"

#include <functional>

using namespace engine;
using namespace engine::testing;

namespace {

class ActionEaseTest : public ActionTest {};

using EaseMaker = std::function<ActionEase*(ActionInterval*)>;

// One row of the table: a label for failure messages, a maker that wraps an inner action in the
// ease, and the expected curve. The label's first letter also picks the tolerance in the reverse
// test, so it is more than text.
struct EaseCase {
    const char* name;
    EaseMaker make;
    float (*curve)(float);
};

const std::vector<EaseCase>& easeCases()
{
    // The curve is a plain function pointer, which cannot carry an extra argument such as a period
    // or rate. Those rows use a lambda without captures, which converts to such a pointer.
    static const std::vector<EaseCase> cases = {
        {"sine in", [](ActionInterval* a) { return EaseSineIn::create(a); }, easing::sineIn},
        {"sine out", [](ActionInterval* a) { return EaseSineOut::create(a); }, easing::sineOut},
        {"sine in-out", [](ActionInterval* a) { return EaseSineInOut::create(a); }, easing::sineInOut},
        {"exponential in", [](ActionInterval* a) { return EaseExponentialIn::create(a); },
         easing::exponentialIn},
        {"exponential out", [](ActionInterval* a) { return EaseExponentialOut::create(a); },
         easing::exponentialOut},
        {"exponential in-out", [](ActionInterval* a) { return EaseExponentialInOut::create(a); },
         easing::exponentialInOut},
        {"elastic in", [](ActionInterval* a) { return EaseElasticIn::create(a); },
         [](float t) { return easing::elasticIn(t); }},
        {"elastic out", [](ActionInterval* a) { return EaseElasticOut::create(a); },
         [](float t) { return easing::elasticOut(t); }},
        {"elastic out 0.5", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.5f); },
         [](float t) { return easing::elasticOut(t, 0.5f); }},
        {"elastic in-out", [](ActionInterval* a) { return EaseElasticInOut::create(a); },
         [](float t) { return easing::elasticInOut(t); }},
        {"bounce in", [](ActionInterval* a) { return EaseBounceIn::create(a); }, easing::bounceIn},
        {"bounce out", [](ActionInterval* a) { return EaseBounceOut::create(a); }, easing::bounceOut},
        {"bounce in-out", [](ActionInterval* a) { return EaseBounceInOut::create(a); }, easing::bounceInOut},
        {"back in", [](ActionInterval* a) { return EaseBackIn::create(a); }, easing::backIn},
        {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); }, easing::backOut},
        {"back in-out", [](ActionInterval* a) { return EaseBackInOut::create(a); }, easing::backInOut},
        {"in 3", [](ActionInterval* a) { return EaseIn::create(a, 3.f); },
         [](float t) { return easing::easeIn(t, 3.f); }},
        {"out 3", [](ActionInterval* a) { return EaseOut::create(a, 3.f); },
         [](float t) { return easing::easeOut(t, 3.f); }},
        {"in-out 2", [](ActionInterval* a) { return EaseInOut::create(a, 2.f); },
         [](float t) { return easing::easeInOut(t, 2.f); }},
    };
    return cases;
}

} // namespace

TEST_F(ActionEaseTest, AnEasedMoveFollowsItsCurveIncludingOvershootAndEndsExactly)
{
    for (const EaseCase& c : easeCases()) {
        // The node is shared by all rows, so it goes back to the origin before each. The previous
        // row's action has finished by then, as the last check of the loop demands.
        node()->setPosition(0.f, 0.f);
        node()->runAction(c.make(MoveTo::create(1.f, Vec2(200.f, 0.f))));
        float elapsed = 0.f;
        // The uneven steps sample the curve at 0.1, 0.25, 0.5, 0.7 and 0.9 of the one-second move.
        // As x runs from 0 to 200, the expected place is 200 times the curve, also where that
        // leaves the range 0 to 1.
        for (float dt : {0.1f, 0.15f, 0.25f, 0.2f, 0.2f}) {
            step(dt);
            elapsed += dt;
            if (elapsed < 0.999f) {
                EXPECT_NEAR(node()->getPositionX(), 200.f * c.curve(elapsed), 2e-3f)
                    << c.name << " at " << elapsed;
            }
        }
        // This step takes the time to 1.1 s, past the duration. The end must then be exactly 200
        // with no rounding left over, hence the exact comparison, and the action must be gone.
        step(0.2f);
        EXPECT_EQ(node()->getPositionX(), 200.f) << c.name;
        EXPECT_EQ(node()->numberOfRunningActions(), 0u) << c.name;
    }
}

// Plays the forward ease backwards on one node and its reverse forwards on another, and expects
// both to be in the same place. At t = 0.25, for example, the forward action is set to 0.75 and
// the reverse to 0.25.
TEST_F(ActionEaseTest, TheReverseRetracesTheEasedPath)
{
    for (const EaseCase& c : easeCases()) {
        Node* a = Node::create();
        Node* b = Node::create();
        ActionEase* forward = c.make(MoveBy::create(1.f, Vec2(100.f, 40.f)));
        FiniteTimeAction* backward = forward->reverse();
        ASSERT_NE(backward, nullptr) << c.name;
        EXPECT_FLOAT_EQ(backward->getDuration(), 1.f);
        forward->startWithTarget(a);
        // The reverse of a relative move starts where the forward one ends, so the node is put
        // there before the action starts on it.
        b->setPosition(100.f, 40.f);
        backward->startWithTarget(b);
        // Steps of 0.125 are exact in binary, so the loop takes nine samples and reaches 1 without
        // drift.
        for (float t = 0.f; t <= 1.f; t += 0.125f) {
            forward->update(1.f - t);
            backward->update(t);
            // The power curves are not exact mirrors of each other; the rest are.
            const float tolerance = c.name[0] == 'i' || c.name[0] == 'o' ? 20.f : 1e-3f;
            // The loose tolerance of 20 goes to labels beginning with 'i' or 'o', here "in 3",
            // "out 3" and "in-out 2". A new row whose label starts with either letter would be
            // checked just as loosely.
            EXPECT_NEAR(b->getPositionX(), a->getPositionX(), tolerance) << c.name << " at " << t;
        }
        backward->update(1.f);
        EXPECT_NEAR(b->getPositionX(), 0.f, 1e-4f) << c.name;
        EXPECT_NEAR(b->getPositionY(), 0.f, 1e-4f) << c.name;
    }
}

TEST_F(ActionEaseTest, ClonesKeepTheirCurveAndParameters)
{
    auto* elastic = EaseElasticOut::create(ScaleTo::create(0.55f, 1.f), 0.5f);
    auto* copy = elastic->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getPeriod(), 0.5f);
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.55f);
    // The copy needs an inner action of its own, or two running copies would drive the same one.
    EXPECT_NE(copy->getInnerAction(), elastic->getInnerAction());
    // Without an argument the period is 0.3, so the 0.5 kept by the copy above cannot be the
    // default.
    EXPECT_FLOAT_EQ(EaseElasticIn::create(ScaleTo::create(1.f, 2.f))->getPeriod(), 0.3f);
    auto* rate = EaseInOut::create(MoveBy::create(1.f, Vec2(1.f, 0.f)), 2.5f)->clone();
    ASSERT_NE(rate, nullptr);
    EXPECT_FLOAT_EQ(rate->getRate(), 2.5f);
}

TEST_F(ActionEaseTest, AnElasticScaleAppearsFromZeroLikeADialog)
{
    // Scale from 0 to 1 in 0.55 s, elastic out with period 0.5: overshoots, then settles.
    node()->setScale(0.f);
    node()->runAction(EaseElasticOut::create(ScaleTo::create(0.55f, 1.f), 0.5f));
    float peak = 0.f;
    // 33 frames of 1/60 s make 0.55 s, just the duration, so the last frame has to land on the
    // final scale exactly. The peak is taken after every frame because the overshoot lies in
    // between.
    for (int i = 0; i < 33; ++i) {
        step(1.f / 60.f);
        peak = std::max(peak, node()->getScale());
    }
    EXPECT_GT(peak, 1.1f);
    EXPECT_EQ(node()->getScale(), 1.f);
}

// A missing inner action or a period of zero makes create() return null, so callers can test the
// result instead of getting a broken action.
TEST_F(ActionEaseTest, InvalidSettingsAreRefused)
{
    EXPECT_EQ(EaseSineOut::create(nullptr), nullptr);
    EXPECT_EQ(EaseElasticOut::create(MoveBy::create(1.f, Vec2()), 0.f), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2.f), nullptr);
}
