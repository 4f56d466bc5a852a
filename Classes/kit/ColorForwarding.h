#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/RGBAProtocol.h"

#include <cstdint>

// Colour and opacity for a group: the node keeps the values it is given and hands each one on
// to every direct child that has colour and opacity (other children are left alone), so a fade
// or a tint run on the group reaches all of them at once. `Base` is one of the engine's colour
// node classes (NodeRGBA, LayerRGBA); its cascading stays off, the children get the values
// themselves. Opacity never modifies the colour here.
template <class Base> class ColorForwarding : public Base {
public:
    void setColor(const engine::Color3B& color) override
    {
        Base::setColor(color);
        for (engine::Node* child : this->getChildren()) {
            if (auto* rgba = dynamic_cast<engine::RGBAProtocol*>(child)) rgba->setColor(color);
        }
    }
    void setOpacity(std::uint8_t opacity) override
    {
        Base::setOpacity(opacity);
        for (engine::Node* child : this->getChildren()) {
            if (auto* rgba = dynamic_cast<engine::RGBAProtocol*>(child)) rgba->setOpacity(opacity);
        }
    }
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() const override { return false; }
};
