/*
 * Declares the exponential timing wrappers around an interval action. None of them adds a field,
 * so the curve can't be tuned per instance.
 */
#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Exponential curves: 2^(10 (t - 1)) and its mirrors.
class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);
    float ease(float t) const override;
    EaseExponentialIn* clone() const override;
    // Returns the base type because the reverse of an in curve is an EaseExponentialOut, a sibling
    // class.
    ActionEase* reverse() const override;
};

class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseExponentialOut* clone() const override;
    ActionEase* reverse() const override;
};

class EaseExponentialInOut : public ActionEase {
public:
    static EaseExponentialInOut* create(ActionInterval* action);
    float ease(float t) const override;
    EaseExponentialInOut* clone() const override;
    // Can return its own type, since reversing keeps the in-out curve.
    EaseExponentialInOut* reverse() const override;
};

} // namespace engine
