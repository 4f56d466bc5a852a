#pragma once

#include "engine/actions/ActionEase.h"
#include "engine/actions/Easing.h"

namespace engine {

// Elastic curves: a decaying sine wave around the end value (out), around the start value
// (in), or both halves (in-out). The period is in units of the action's time (0.3 gives
// about three swings).
class EaseElastic : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float period = easing::kDefaultElasticPeriod);
    float getPeriod() const { return mPeriod; }
    void setPeriod(float period) { mPeriod = period; }

protected:
    float mPeriod = easing::kDefaultElasticPeriod;
};

class EaseElasticIn : public EaseElastic {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = easing::kDefaultElasticPeriod);
    float ease(float t) const override;
    EaseElasticIn* clone() const override;
    ActionEase* reverse() const override;
};

class EaseElasticOut : public EaseElastic {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = easing::kDefaultElasticPeriod);
    float ease(float t) const override;
    EaseElasticOut* clone() const override;
    ActionEase* reverse() const override;
};

class EaseElasticInOut : public EaseElastic {
public:
    static EaseElasticInOut* create(ActionInterval* action, float period = easing::kDefaultElasticPeriod);
    float ease(float t) const override;
    EaseElasticInOut* clone() const override;
    EaseElasticInOut* reverse() const override;
};

} // namespace engine
