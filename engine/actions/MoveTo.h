#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the target in a straight line to a position; it ends exactly there.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;

    const Vec2& getEndPosition() const { return mEndPosition; }

protected:
    Vec2 mEndPosition;
    Vec2 mStartPosition;
};

} // namespace engine
