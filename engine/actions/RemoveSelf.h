#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Removes the target from its parent. With cleanup the target's actions and timers stop
// too, this one's sequence included; the rest of the current frame's step is still safe.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool initWithCleanup(bool cleanup);

    void update(float t) override;
    RemoveSelf* clone() const override;

    bool isCleanup() const { return mCleanup; }

private:
    bool mCleanup = true;
};

} // namespace engine
