#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::actionmath {

inline float lerp(float from, float to, float t)
{
    return from + (to - from) * t;
}

// A colour channel or opacity from an interpolated value; eased overshoot is clamped.
inline std::uint8_t toByte(float value)
{
    return static_cast<std::uint8_t>(std::clamp(std::round(value), 0.f, 255.f));
}

} // namespace engine::actionmath
