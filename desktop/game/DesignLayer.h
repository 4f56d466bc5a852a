#pragma once

#include "engine/scene/Layer.h"

namespace desktop {

// A layer in the game's 800-wide design space, scaled to the window: what the front-end
// showcases put their pop-ups on.
class DesignLayer : public engine::Layer {
public:
    static constexpr float kDesignWidth = 800.f;
    bool initDesignLayer();
    float getDesignHeight() const { return getContentSize().height; }
};

} // namespace desktop
