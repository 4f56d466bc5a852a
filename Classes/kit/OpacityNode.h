#pragma once

#include "Classes/kit/ColorForwarding.h"
#include "engine/scene/NodeRGBA.h"

// A plain group whose colour and opacity go to its children: labels and sprites put under one
// fade and tint together (power-up buttons, the end-of-run panels, every dialog's content).
class OpacityNode : public ColorForwarding<engine::NodeRGBA> {
public:
    static OpacityNode* create();
    bool init() { return true; }
};
