#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Hides a visible target and shows a hidden one.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    bool init() { return true; }

    void update(float t) override;
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
};

} // namespace engine
