/*
 * Computes the eased fraction for each curve family from t and, for some, a rate or period. The
 * functions keep no state. Where a formula would miss 0 or 1 at an end, that end is returned
 * directly, so an action finishes exactly on its final value.
 */
#include "engine/actions/Easing.h"

#include <cmath>

namespace engine::easing {

namespace {

constexpr float kPi = 3.14159265358979f;

// Exact comparison is intended: only the true end values skip the formula.
bool isEnd(float t)
{
    return t == 0.f || t == 1.f;
}

} // namespace

float easeIn(float t, float rate)
{
    return std::pow(t, rate);
}

float easeOut(float t, float rate)
{
    return std::pow(t, 1.f / rate);
}

// With rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125 and t = 0.75 gives 1 - 0.5 * 0.5^2 = 0.875.
float easeInOut(float t, float rate)
{
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, rate);
    return 1.f - 0.5f * std::pow(2.f - t, rate);
}

float sineIn(float t)
{
    return isEnd(t) ? t : 1.f - std::cos(t * kPi / 2.f);
}

float sineOut(float t)
{
    return isEnd(t) ? t : std::sin(t * kPi / 2.f);
}

float sineInOut(float t)
{
    return isEnd(t) ? t : -0.5f * (std::cos(kPi * t) - 1.f);
}

float exponentialIn(float t)
{
    // The power alone would start at 2^-10, about 0.001, instead of 0.
    return t == 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
}

float exponentialOut(float t)
{
    return t == 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
}

float exponentialInOut(float t)
{
    if (isEnd(t)) return t;
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(2.f, 10.f * (t - 1.f));
    return 0.5f * (2.f - std::pow(2.f, -10.f * (t - 1.f)));
}

float elasticIn(float t, float period)
{
    if (isEnd(t)) return t;
    const float shift = period / 4.f;
    t -= 1.f;
    return -std::pow(2.f, 10.f * t) * std::sin((t - shift) * 2.f * kPi / period);
}

float elasticOut(float t, float period)
{
    if (isEnd(t)) return t;
    // A quarter period of shift makes the sine -1 at t = 0, so the curve sets out from 1 - 1 = 0.
    const float shift = period / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - shift) * 2.f * kPi / period) + 1.f;
}

float elasticInOut(float t, float period)
{
    if (isEnd(t)) return t;
    const float shift = period / 4.f;
    // Maps t to -1..1, so the sign picks the half and both halves meet at 0.5.
    t = 2.f * t - 1.f;
    const float wave = std::sin((t - shift) * 2.f * kPi / period);
    if (t < 0.f) return -0.5f * std::pow(2.f, 10.f * t) * wave;
    return 0.5f * std::pow(2.f, -10.f * t) * wave + 1.f;
}

float bounceOut(float t)
{
    // Four parabolic arcs, each lower than the one before; the last ends at 1.
    constexpr float k = 7.5625f;
    if (t < 1.f / 2.75f) return k * t * t;
    if (t < 2.f / 2.75f) {
        // Centres t on the arc's lowest point, where the value is 0.75; at both edges the square
        // term adds 0.25, so neighbouring arcs join at 1.
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    // Needed because the last arc, computed in floats, could land slightly off 1.
    if (t >= 1.f) return 1.f;
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float bounceIn(float t)
{
    return 1.f - bounceOut(1.f - t);
}

float bounceInOut(float t)
{
    if (t < 0.5f) return 0.5f * bounceIn(2.f * t);
    return 0.5f * bounceOut(2.f * t - 1.f) + 0.5f;
}

float backIn(float t)
{
    if (isEnd(t)) return t;
    constexpr float s = kBackOvershoot;
    // Negative until t passes s / (s + 1), about 0.63; at t = 0.5 it is about -0.088.
    return t * t * ((s + 1.f) * t - s);
}

float backOut(float t)
{
    if (isEnd(t)) return t;
    constexpr float s = kBackOvershoot;
    t -= 1.f;
    return t * t * ((s + 1.f) * t + s) + 1.f;
}

float backInOut(float t)
{
    if (isEnd(t)) return t;
    constexpr float s = kBackOvershoot * 1.525f;
    t *= 2.f;
    if (t < 1.f) return 0.5f * t * t * ((s + 1.f) * t - s);
    // Moves the second half to -1..0, where it starts at 0.5, just where the first half ends.
    t -= 2.f;
    return 0.5f * (t * t * ((s + 1.f) * t + s) + 2.f);
}

} // namespace engine::easing
