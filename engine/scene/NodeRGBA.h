#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/RGBAProtocol.h"

namespace engine {

// A node with colour and opacity that can cascade to its children.
class NodeRGBA : public Node, public RGBAProtocol {
public:
    static NodeRGBA* create();

    void setColor(const Color3B& color) override;
    const Color3B& getColor() const override { return mRealColor; }
    const Color3B& getDisplayedColor() const override { return mDisplayedColor; }
    void setOpacity(std::uint8_t opacity) override;
    std::uint8_t getOpacity() const override { return mRealOpacity; }
    std::uint8_t getDisplayedOpacity() const override { return mDisplayedOpacity; }
    void setOpacityModifyRGB(bool modify) override { mOpacityModifyRGB = modify; }
    bool isOpacityModifyRGB() const override { return mOpacityModifyRGB; }

    bool isCascadeColorEnabled() const override { return mCascadeColorEnabled; }
    void setCascadeColorEnabled(bool enabled) override { mCascadeColorEnabled = enabled; }
    bool isCascadeOpacityEnabled() const override { return mCascadeOpacityEnabled; }
    void setCascadeOpacityEnabled(bool enabled) override { mCascadeOpacityEnabled = enabled; }
    void updateDisplayedColor(const Color3B& parentColor) override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;

    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;

    // The colour vertices get: displayed colour and opacity, premultiplied when
    // isOpacityModifyRGB().
    Color4B vertexColor() const;

protected:
    // Called after the displayed colour or opacity changed (sprites refresh their vertices).
    virtual void displayedColorChanged() {}

    Color3B mRealColor;
    Color3B mDisplayedColor;
    std::uint8_t mRealOpacity = 255;
    std::uint8_t mDisplayedOpacity = 255;
    bool mOpacityModifyRGB = true;
    bool mCascadeColorEnabled = false;
    bool mCascadeOpacityEnabled = false;

private:
    Color3B parentDisplayedColor() const;
    std::uint8_t parentDisplayedOpacity() const;
};

} // namespace engine
