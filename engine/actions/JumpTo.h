#pragma once

#include "engine/actions/JumpBy.h"

namespace engine {

// Hops to a position; it ends exactly there (other moves meanwhile are not added).
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, unsigned int jumps);
    bool initWithDuration(float duration, const Vec2& position, float height, unsigned int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }

private:
    Vec2 mEndPosition;
};

} // namespace engine
