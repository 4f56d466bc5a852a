#pragma once

#include "engine/scene/Layer.h"

// What the actors see of the run's HUD: the screen-fixed layer that collected coins and eaten
// letters fly into. The run's GameHud derives from it and adds its counters, buttons and banners.
class HudLayer : public engine::Layer {
};
