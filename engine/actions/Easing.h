#pragma once

namespace engine::easing {

// Easing curves: each maps the linear time fraction t in [0, 1] to the eased fraction, with
// f(0) = 0 and f(1) = 1 exactly. Elastic and back curves overshoot in between.

// t^rate, t^(1/rate) and their two-halves combination.
float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);

constexpr float kDefaultElasticPeriod = 0.3f;
float elasticIn(float t, float period = kDefaultElasticPeriod);
float elasticOut(float t, float period = kDefaultElasticPeriod);
float elasticInOut(float t, float period = kDefaultElasticPeriod);

float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

constexpr float kBackOvershoot = 1.70158f;
float backIn(float t);
float backOut(float t);
float backInOut(float t);

} // namespace engine::easing
