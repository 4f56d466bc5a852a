#pragma once

#include "engine/actions/MoveBy.h"

// Moves its target vertically only: y goes from where it stood at the start by the offset's y,
// while x is left to whatever else moves the node (a label rising out of a scrolling layer).
class MoveByY : public engine::MoveBy {
public:
    static MoveByY* create(float duration, const engine::Vec2& offset);

    void update(float t) override;
    MoveByY* clone() const override;
    MoveByY* reverse() const override;
};
