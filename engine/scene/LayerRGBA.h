#pragma once

#include "engine/scene/ColorOpacity.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer with colour and opacity (menus, colour layers).
class LayerRGBA : public ColorOpacity<Layer> {};

} // namespace engine
