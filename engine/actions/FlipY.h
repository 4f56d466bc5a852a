#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Mirrors a sprite vertically (or undoes that); other targets are left alone.
class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flip);
    bool initWithFlip(bool flip);

    void update(float t) override;
    FlipY* clone() const override;
    FlipY* reverse() const override;

private:
    bool mFlip = true;
};

} // namespace engine
