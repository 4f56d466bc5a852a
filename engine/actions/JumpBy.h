#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the target by an offset in a number of parabolic hops of the given height. Like
// MoveBy, moves of the target by anything else meanwhile shift the path.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, unsigned int jumps);
    bool initWithDuration(float duration, const Vec2& delta, float height, unsigned int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    // The offset from the start position at time fraction t.
    Vec2 offsetAt(float t) const;

    Vec2 mDelta;
    float mHeight = 0.f;
    unsigned int mJumps = 1;
    Vec2 mStartPosition;
    Vec2 mPreviousPosition;
};

} // namespace engine
