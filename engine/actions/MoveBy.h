#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the target by an offset from where it stood when the action started. Moves of the
// target by anything else meanwhile (another action, the game) are kept: they shift the
// path, so two MoveBy actions on one node add up.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

    const Vec2& getPositionDelta() const { return mPositionDelta; }
    const Vec2& getStartPosition() const { return mStartPosition; }

protected:
    Vec2 mPositionDelta;
    Vec2 mStartPosition;
    Vec2 mPreviousPosition; // where this action last put the target
};

} // namespace engine
