#include "engine/scene/NodeRGBA.h"

namespace engine {

namespace {
std::uint8_t multiply(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a * b / 255); }
} // namespace

NodeRGBA* NodeRGBA::create() { return createAutoreleased<NodeRGBA>(); }

Color3B NodeRGBA::parentDisplayedColor() const
{
    auto* parent = dynamic_cast<RGBAProtocol*>(mParent);
    return parent && parent->isCascadeColorEnabled() ? parent->getDisplayedColor() : Color3B::WHITE;
}

std::uint8_t NodeRGBA::parentDisplayedOpacity() const
{
    auto* parent = dynamic_cast<RGBAProtocol*>(mParent);
    return parent && parent->isCascadeOpacityEnabled() ? parent->getDisplayedOpacity() : 255;
}

void NodeRGBA::setColor(const Color3B& color)
{
    mRealColor = color;
    updateDisplayedColor(parentDisplayedColor());
}

void NodeRGBA::setOpacity(std::uint8_t opacity)
{
    mRealOpacity = opacity;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void NodeRGBA::updateDisplayedColor(const Color3B& parentColor)
{
    mDisplayedColor = Color3B(multiply(mRealColor.r, parentColor.r), multiply(mRealColor.g, parentColor.g),
                              multiply(mRealColor.b, parentColor.b));
    displayedColorChanged();
    if (!mCascadeColorEnabled) return;
    for (Node* child : mChildren) {
        if (auto* rgba = dynamic_cast<RGBAProtocol*>(child)) rgba->updateDisplayedColor(mDisplayedColor);
    }
}

void NodeRGBA::updateDisplayedOpacity(std::uint8_t parentOpacity)
{
    mDisplayedOpacity = multiply(mRealOpacity, parentOpacity);
    displayedColorChanged();
    if (!mCascadeOpacityEnabled) return;
    for (Node* child : mChildren) {
        if (auto* rgba = dynamic_cast<RGBAProtocol*>(child)) rgba->updateDisplayedOpacity(mDisplayedOpacity);
    }
}

void NodeRGBA::addChild(Node* child, int zOrder, int tag)
{
    Node::addChild(child, zOrder, tag);
    auto* rgba = dynamic_cast<RGBAProtocol*>(child);
    if (!rgba || child->getParent() != this) return;
    if (mCascadeColorEnabled) rgba->updateDisplayedColor(mDisplayedColor);
    if (mCascadeOpacityEnabled) rgba->updateDisplayedOpacity(mDisplayedOpacity);
}

Color4B NodeRGBA::vertexColor() const
{
    if (!mOpacityModifyRGB) return Color4B(mDisplayedColor, mDisplayedOpacity);
    return Color4B(multiply(mDisplayedColor.r, mDisplayedOpacity), multiply(mDisplayedColor.g, mDisplayedOpacity),
                   multiply(mDisplayedColor.b, mDisplayedOpacity), mDisplayedOpacity);
}

} // namespace engine
