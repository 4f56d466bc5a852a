/*
 * Compares the easing curves, which map progress 0..1 to eased progress, with values worked out
 * from their formulas. One table holds the curves that need nothing but the time, and its test
 * checks both ends and the three quarter points. Curves with a rate or a period get tests of their
 * own. Further tests check relations that hold along a whole curve, such as mirroring between in
 * and out forms and the joins between bounces.
 */
#include "engine/actions/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kPi = 3.14159265358979f;
// This is the sine and cosine of 45 degrees, which the sine curves reach at or around their
// midpoint.
const float kHalfRoot2 = std::sqrt(2.f) / 2.f;

struct CurveCase {
    std::string name;
    float (*curve)(float);
    // Expected values at t = 0.25, 0.5 and 0.75. The ends are not stored because every curve must
    // give exactly 0 and 1 there.
    float at25, at50, at75;
};

// The elastic curves also take a period with a default value. A plain function pointer can't carry
// default arguments, so these wrappers give them the one-argument shape the tables need.
float elasticIn03(float t)
{
    return easing::elasticIn(t);
}
float elasticOut03(float t)
{
    return easing::elasticOut(t);
}
float elasticInOut03(float t)
{
    return easing::elasticInOut(t);
}

const std::vector<CurveCase>& curves()
{
    // Most in-out values are half of the in curve at twice the time: bounceInOut at 0.25 is half
    // of bounceIn at 0.5. backInOut is different. Half of backIn at 0.5 would be about -0.0438,
    // but the expected -0.0996818 swings further out.
    static const std::vector<CurveCase> cases = {
        {"sineIn", easing::sineIn, 1.f - std::cos(kPi / 8.f), 1.f - kHalfRoot2,
         1.f - std::cos(3.f * kPi / 8.f)},
        {"sineOut", easing::sineOut, std::sin(kPi / 8.f), kHalfRoot2, std::sin(3.f * kPi / 8.f)},
        {"sineInOut", easing::sineInOut, (1.f - kHalfRoot2) / 2.f, 0.5f, (1.f + kHalfRoot2) / 2.f},
        {"exponentialIn", easing::exponentialIn, std::pow(2.f, -7.5f), std::pow(2.f, -5.f),
         std::pow(2.f, -2.5f)},
        {"exponentialOut", easing::exponentialOut, 1.f - std::pow(2.f, -2.5f), 1.f - std::pow(2.f, -5.f),
         1.f - std::pow(2.f, -7.5f)},
        {"exponentialInOut", easing::exponentialInOut, 0.5f * std::pow(2.f, -5.f), 0.5f,
         1.f - 0.5f * std::pow(2.f, -5.f)},
        // Period 0.3: the wave's phase at these points is a multiple of 30 degrees.
        {"elasticIn", elasticIn03, -std::pow(2.f, -7.5f), -0.5f * std::pow(2.f, -5.f),
         0.5f * std::pow(2.f, -2.5f)},
        {"elasticOut", elasticOut03, 1.f - 0.5f * std::pow(2.f, -2.5f), 1.f + 0.5f * std::pow(2.f, -5.f),
         1.f + std::pow(2.f, -7.5f)},
        {"elasticInOut", elasticInOut03, -0.5f * std::pow(2.f, -6.f), 0.5f, 1.f + 0.5f * std::pow(2.f, -6.f)},
        // Bounce: (2.75 t - c)^2 + h on each arc.
        {"bounceOut", easing::bounceOut, 0.47265625f, 0.765625f, 0.97265625f},
        {"bounceIn", easing::bounceIn, 1.f - 0.97265625f, 1.f - 0.765625f, 1.f - 0.47265625f},
        {"bounceInOut", easing::bounceInOut, 0.5f * (1.f - 0.765625f), 0.5f, 0.5f + 0.5f * 0.765625f},
        // Back: t^2 ((s + 1) t - s) with s = 1.70158.
        {"backIn", easing::backIn, -0.0641366f, -0.0876975f, 0.1825903f},
        {"backOut", easing::backOut, 1.f - 0.1825903f, 1.f + 0.0876975f, 1.f + 0.0641366f},
        {"backInOut", easing::backInOut, -0.0996818f, 0.5f, 1.0996818f},
    };
    return cases;
}

} // namespace

TEST(EasingTest, CurvesHitTheirClosedFormValuesAndEndExactly)
{
    for (const CurveCase& c : curves()) {
        // The ends are compared without tolerance. The plain formula 2^(10 (t - 1)) gives about
        // 0.001 at t = 0, so exponentialIn has to treat that end separately to pass.
        EXPECT_EQ(c.curve(0.f), 0.f) << c.name;
        EXPECT_EQ(c.curve(1.f), 1.f) << c.name;
        EXPECT_NEAR(c.curve(0.25f), c.at25, 2e-6f) << c.name;
        EXPECT_NEAR(c.curve(0.5f), c.at50, 2e-6f) << c.name;
        EXPECT_NEAR(c.curve(0.75f), c.at75, 2e-6f) << c.name;
    }
}

TEST(EasingTest, InAndOutCurvesMirrorEachOther)
{
    const std::vector<std::pair<float (*)(float), float (*)(float)>> pairs = {
        {easing::sineIn, easing::sineOut},     {easing::exponentialIn, easing::exponentialOut},
        {easing::bounceIn, easing::bounceOut}, {easing::backIn, easing::backOut},
        {elasticIn03, elasticOut03},
    };
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        for (float t = 0.05f; t < 1.f; t += 0.1f) {
            // An out curve is its in curve turned by half a turn: out(t) = 1 - in(1 - t). With
            // back at t = 0.75 that is 1 - (-0.0641366) = 1.0641366.
            EXPECT_NEAR(pairs[i].second(t), 1.f - pairs[i].first(1.f - t), 1e-5f)
                << "pair " << i << " at " << t;
        }
    }
}

TEST(EasingTest, PowerCurvesUseTheRate)
{
    // easeIn is t^rate, so 0.75^3 = 0.421875. easeOut is t^(1/rate), so 0.25^(1/2) = 0.5. That
    // makes it the inverse of easeIn and not its mirror image, which would give 0.4375. easeInOut
    // uses 0.5 (2t)^rate in the first half and 1 - 0.5 (2 - 2t)^rate in the second: 1 - 0.5 *
    // 0.5^3 = 0.9375.
    struct Case {
        float (*curve)(float, float);
        float rate, t, expected;
    };
    const Case cases[] = {
        {easing::easeIn, 2.f, 0.5f, 0.25f},      {easing::easeIn, 3.f, 0.75f, 0.421875f},
        {easing::easeOut, 2.f, 0.25f, 0.5f},     {easing::easeOut, 3.f, 0.125f, 0.5f},
        {easing::easeInOut, 2.f, 0.25f, 0.125f}, {easing::easeInOut, 3.f, 0.75f, 0.9375f},
        {easing::easeInOut, 3.f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        // The curve takes the time first and the rate second, the other way round from the fields
        // of Case.
        EXPECT_NEAR(c.curve(c.t, c.rate), c.expected, 1e-6f) << "rate " << c.rate << " at " << c.t;
        EXPECT_EQ(c.curve(0.f, c.rate), 0.f);
        EXPECT_EQ(c.curve(1.f, c.rate), 1.f);
    }
}

TEST(EasingTest, ElasticSettlesAtOneOnceEveryHalfPeriod)
{
    // The out curve crosses 1 at t = p/4 + k p/2; the swings shrink by 2^(-10 t).
    for (float period : {0.3f, 0.5f}) {
        for (int k = 0; k < 3; ++k) {
            // For a period of 0.3 the crossings tested are 0.075, 0.225 and 0.375.
            const float t = period / 4.f + static_cast<float>(k) * period / 2.f;
            EXPECT_NEAR(easing::elasticOut(t, period), 1.f, 1e-5f) << "period " << period << " k " << k;
        }
        // Peak deviation a quarter period after a crossing.
        const float peak = period / 2.f;
        // The first crossing is at p/4, so a quarter period later is p/2. For a period of 0.3 that
        // is t = 0.15, with a deviation of 2^(-1.5), about 0.354.
        EXPECT_NEAR(std::fabs(easing::elasticOut(peak, period) - 1.f), std::pow(2.f, -10.f * peak), 1e-5f);
    }
    // The peak check above drops the sign. These two pin it down: the out curve first swings above
    // 1, and the in curve dips below 0 before it arrives.
    EXPECT_NEAR(easing::elasticOut(0.25f, 0.5f), 1.f + std::pow(2.f, -2.5f), 1e-6f);
    EXPECT_NEAR(easing::elasticIn(0.75f, 0.5f), -std::pow(2.f, -2.5f), 1e-6f);
}

TEST(EasingTest, BounceOutIsFourArcsThatTouchOne)
{
    struct Case {
        float t, expected;
    };
    // Inside each arc, and at the three touch points between arcs.
    const Case cases[] = {
        {0.2f, 0.3025f},      // (2.75 t)^2
        {0.5f, 0.765625f},    // (2.75 t - 1.5)^2 + 0.75
        {0.85f, 0.94515625f}, // (2.75 t - 2.25)^2 + 0.9375
        {0.95f, 0.98453125f}, // (2.75 t - 2.625)^2 + 0.984375
        {1.f / 2.75f, 1.f},   {2.f / 2.75f, 1.f}, {2.5f / 2.75f, 1.f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(easing::bounceOut(c.t), c.expected, 1e-5f) << "at " << c.t;
    // Continuous where the arcs meet.
    for (float edge : {1.f / 2.75f, 2.f / 2.75f, 2.5f / 2.75f}) {
        // The curve has a sharp corner at 1 here, falling away on both sides at different slopes.
        // At the first edge the two values differ by about 0.0003, so the tolerance leaves room
        // for the slopes but would catch a jump.
        EXPECT_NEAR(easing::bounceOut(edge - 1e-4f), easing::bounceOut(edge + 1e-4f), 1e-3f) << edge;
    }
}
