#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/scene/LayerRGBA.h"

namespace engine {

// A layer filled with one colour: an untextured quad over its content size (the window size
// unless given). Colour and opacity follow the colour protocol and can cascade to children.
class LayerColor : public LayerRGBA {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init();
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    void setContentSize(const Size& size) override;

    void setBlendFunc(const BlendFunc& blend) { mBlendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return mBlendFunc; }

    // The quad's colour is never premultiplied; the blend function decides.
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() const override { return false; }

    void draw(Renderer& renderer) override;
    // The quad in the layer's own space.
    const Quad& getQuad() const { return mQuad; }

protected:
    // Sets the four corner colours; gradients override it.
    virtual void updateColor();
    void updatePositions();
    // The quad changed: move it to the screen again at the next draw.
    void markQuadDirty();

    void displayedColorChanged() override { updateColor(); }

    BlendFunc mBlendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    Quad mQuad;

private:
    Quad mWorldQuad;
    AffineTransform mWorldQuadTransform;
    bool mWorldQuadDirty = true;
};

// A colour layer shading from a start colour to an end colour along a direction vector
// (default (0, -1): the start colour at the top). With compressed interpolation (the default)
// the two colours are reached exactly at the layer's extreme corners whatever the direction;
// without it, a diagonal direction stops short of them.
class LayerGradient : public LayerColor {
public:
    static LayerGradient* create();
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector);
    bool init();
    bool initWithColor(const Color4B& start, const Color4B& end);
    bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector);

    void setStartColor(const Color3B& color);
    const Color3B& getStartColor() const { return mRealColor; }
    void setEndColor(const Color3B& color);
    const Color3B& getEndColor() const { return mEndColor; }
    void setStartOpacity(std::uint8_t opacity);
    std::uint8_t getStartOpacity() const { return mStartOpacity; }
    void setEndOpacity(std::uint8_t opacity);
    std::uint8_t getEndOpacity() const { return mEndOpacity; }
    void setVector(const Vec2& vector);
    const Vec2& getVector() const { return mVector; }
    void setCompressedInterpolation(bool compressed);
    bool isCompressedInterpolation() const { return mCompressedInterpolation; }

protected:
    void updateColor() override;

private:
    Color3B mEndColor = Color3B::BLACK;
    std::uint8_t mStartOpacity = 255;
    std::uint8_t mEndOpacity = 255;
    Vec2 mVector{0.f, -1.f};
    bool mCompressedInterpolation = true;
};

} // namespace engine
