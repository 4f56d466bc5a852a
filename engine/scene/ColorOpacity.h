/*
 * Keeps two sets of values per node, the ones set on it and the displayed ones, and pushes changes
 * down the tree. A setter stores the node's own value, asks the parent for its displayed value,
 * multiplies the two and, if the node cascades, repeats the multiplication in its children. Adding
 * a child runs the same update on it. Subclasses read the result through vertexColor() and learn
 * of changes through displayedColorChanged().
 */
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/RGBAProtocol.h"

#include <cstdint>

namespace engine {

// Colour and opacity for any node class: `Base` is Node or one of its subclasses (Layer).
// The displayed values are the node's own multiplied by its parent's displayed values when
// the parent cascades; a cascading node passes its displayed values on to its children,
// including children added later.
template <class Base>
class ColorOpacity : public Base, public RGBAProtocol {
public:
    void setColor(const Color3B& color) override
    {
        mRealColor = color;
        // The own colour must be stored first, because the update multiplies mRealColor by what
        // the parent passes.
        updateDisplayedColor(parentDisplayedColor());
    }
    const Color3B& getColor() const override { return mRealColor; }
    const Color3B& getDisplayedColor() const override { return mDisplayedColor; }
    void setOpacity(std::uint8_t opacity) override
    {
        mRealOpacity = opacity;
        updateDisplayedOpacity(parentDisplayedOpacity());
    }
    std::uint8_t getOpacity() const override { return mRealOpacity; }
    std::uint8_t getDisplayedOpacity() const override { return mDisplayedOpacity; }
    void setOpacityModifyRGB(bool modify) override { mOpacityModifyRGB = modify; }
    bool isOpacityModifyRGB() const override { return mOpacityModifyRGB; }

    bool isCascadeColorEnabled() const override { return mCascadeColorEnabled; }
    void setCascadeColorEnabled(bool enabled) override { mCascadeColorEnabled = enabled; }
    bool isCascadeOpacityEnabled() const override { return mCascadeOpacityEnabled; }
    void setCascadeOpacityEnabled(bool enabled) override { mCascadeOpacityEnabled = enabled; }

    void updateDisplayedColor(const Color3B& parentColor) override
    {
        // Always computed from the real colour, never from the last displayed one, so repeated
        // updates don't darken the node. A channel of 128 under a parent's 128 gives 64.
        mDisplayedColor = Color3B(multiply(mRealColor.r, parentColor.r), multiply(mRealColor.g, parentColor.g),
                                  multiply(mRealColor.b, parentColor.b));
        // Runs before the cascade check, since the node's own vertices change even when its
        // children are left alone.
        displayedColorChanged();
        if (!mCascadeColorEnabled) return;
        for (Node* child : this->mChildren) {
            // A child without RGBAProtocol is skipped, and the colour isn't passed through it to
            // its own children.
            if (auto* rgba = dynamic_cast<RGBAProtocol*>(child)) rgba->updateDisplayedColor(mDisplayedColor);
        }
    }
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override
    {
        mDisplayedOpacity = multiply(mRealOpacity, parentOpacity);
        displayedColorChanged();
        if (!mCascadeOpacityEnabled) return;
        for (Node* child : this->mChildren) {
            if (auto* rgba = dynamic_cast<RGBAProtocol*>(child)) rgba->updateDisplayedOpacity(mDisplayedOpacity);
        }
    }

    void addChild(Node* child, int zOrder, int tag) override
    {
        Base::addChild(child, zOrder, tag);
        auto* rgba = dynamic_cast<RGBAProtocol*>(child);
        // Checked after the base call: a child that did not end up under this node keeps its
        // colours.
        if (!rgba || child->getParent() != this) return;
        if (mCascadeColorEnabled) rgba->updateDisplayedColor(mDisplayedColor);
        if (mCascadeOpacityEnabled) rgba->updateDisplayedOpacity(mDisplayedOpacity);
    }
    using Base::addChild;

    // The colour vertices get: displayed colour and opacity, premultiplied when
    // isOpacityModifyRGB().
    Color4B vertexColor() const
    {
        if (!mOpacityModifyRGB) return Color4B(mDisplayedColor, mDisplayedOpacity);
        // At opacity 128 white becomes 128, 128, 128, 128, while the straight form above stays
        // 255, 255, 255, 128.
        return Color4B(multiply(mDisplayedColor.r, mDisplayedOpacity), multiply(mDisplayedColor.g, mDisplayedOpacity),
                       multiply(mDisplayedColor.b, mDisplayedOpacity), mDisplayedOpacity);
    }

protected:
    // Called after the displayed colour or opacity changed (sprites refresh their vertices).
    virtual void displayedColorChanged() {}

    // The product is at most 65025 and is computed as int, so it can't overflow. 255 leaves the
    // other factor unchanged and fractions are cut off: 200 and 100 give 78.
    static std::uint8_t multiply(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a * b / 255); }

    Color3B mRealColor;
    Color3B mDisplayedColor;
    std::uint8_t mRealOpacity = 255;
    std::uint8_t mDisplayedOpacity = 255;
    bool mOpacityModifyRGB = true;
    bool mCascadeColorEnabled = false;
    bool mCascadeOpacityEnabled = false;

private:
    Color3B parentDisplayedColor() const
    {
        auto* parent = dynamic_cast<RGBAProtocol*>(this->mParent);
        // White is the neutral factor, used when there is no parent, or when the parent has no
        // colour or doesn't cascade it.
        return parent && parent->isCascadeColorEnabled() ? parent->getDisplayedColor() : Color3B::WHITE;
    }
    std::uint8_t parentDisplayedOpacity() const
    {
        auto* parent = dynamic_cast<RGBAProtocol*>(this->mParent);
        return parent && parent->isCascadeOpacityEnabled() ? parent->getDisplayedOpacity() : 255;
    }
};

} // namespace engine
