#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Mirrors a sprite horizontally (or undoes that); other targets are left alone.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flip);
    bool initWithFlip(bool flip);

    void update(float t) override;
    FlipX* clone() const override;
    FlipX* reverse() const override;

private:
    bool mFlip = true;
};

} // namespace engine
