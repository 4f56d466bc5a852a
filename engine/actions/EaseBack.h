/*
 * Declares three wrappers that bend the timing of another interval action along a back curve. The
 * eased fraction can leave the range 0 to 1, so the wrapped action has to cope with that.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Back curves: pull back a little before going (in), overshoot and settle (out).
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBackIn* clone() const override;
    // Typed as the base class, so callers can't count on an EaseBackIn; only the in-out class
    // narrows this to itself.
    ActionEase* reverse() const override;
};

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;
};

class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseBackInOut* clone() const override;
    EaseBackInOut* reverse() const override;
};

} // namespace engine
