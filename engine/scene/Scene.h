#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what the director shows: window-sized, centred anchor, positioned by its corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init();
    // True for scenes that move from one scene to another (transitions).
    virtual bool isTransition() const { return false; }
};

} // namespace engine
