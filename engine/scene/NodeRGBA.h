#pragma once

#include "engine/scene/ColorOpacity.h"

namespace engine {

// A node with colour and opacity that can cascade to its children.
class NodeRGBA : public ColorOpacity<Node> {
public:
    static NodeRGBA* create();
};

} // namespace engine
