#pragma once

#include "engine/base/Geometry.h"

// Where the milk squirt leaves the cow in each pose, relative to the cow's position, so that
// it comes from the udder whether the cow runs, jumps, slides (or sits on the bull) or flies.
namespace PlayerPoses {

inline constexpr engine::Vec2 kMilkRunning(-35.f, -22.f);
inline constexpr engine::Vec2 kMilkJumping(-35.f, 5.f);
inline constexpr engine::Vec2 kMilkSliding(-42.f, -53.f);
inline constexpr engine::Vec2 kMilkFlying(-35.f, -38.f);

} // namespace PlayerPoses
