/*
 * Draws a rectangle over the layer's content size, in one colour or with a colour per corner.
 * mQuad holds the corners in the layer's own space: updatePositions() fills in the positions and
 * the virtual updateColor() the colours, each marking the quad dirty. draw() then derives the
 * world space copy and reuses it until the quad or the transform changes. A gradient differs only
 * in how it computes the four colours, and the renderer blends between them.
 */
#include "engine/scene/LayerColor.h"

#include "engine/core/Director.h"
#include "engine/render/QuadTransform.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// ---------------------------------------------------------------- LayerColor

LayerColor* LayerColor::create()
{
    return createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color)
{
    return createAutoreleasedWith<LayerColor>(
        static_cast<bool (LayerColor::*)(const Color4B&)>(&LayerColor::initWithColor), color);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    return createAutoreleasedWith<LayerColor>(
        static_cast<bool (LayerColor::*)(const Color4B&, float, float)>(&LayerColor::initWithColor), color,
        width, height);
}

bool LayerColor::init()
{
    // Fully transparent black, so a layer made without a colour shows nothing until it is given an
    // opacity.
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color)
{
    const Size& win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    if (!Layer::init()) return false;
    mOpacityModifyRGB = false;
    // Real and displayed values are written directly, and the updateColor() call below brings them
    // into the quad. That call is virtual, so a subclass must have its own colour fields ready
    // before it calls this method.
    mRealColor = mDisplayedColor = Color3B(color.r, color.g, color.b);
    mRealOpacity = mDisplayedOpacity = color.a;
    setContentSize(Size(width, height));
    updatePositions();
    updateColor();
    return true;
}

// The corners are derived from the content size, so every resize has to pass through here; the
// change... methods do so too.
void LayerColor::setContentSize(const Size& size)
{
    Layer::setContentSize(size);
    updatePositions();
}

void LayerColor::changeWidth(float width)
{
    setContentSize(Size(width, mContentSize.height));
}

void LayerColor::changeHeight(float height)
{
    setContentSize(Size(mContentSize.width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height)
{
    setContentSize(Size(width, height));
}

void LayerColor::updatePositions()
{
    float w = mContentSize.width;
    float h = mContentSize.height;
    mQuad.topLeft.position = Vec2(0.f, h);
    mQuad.bottomLeft.position = Vec2(0.f, 0.f);
    mQuad.topRight.position = Vec2(w, h);
    mQuad.bottomRight.position = Vec2(w, 0.f);
    mWorldQuadDirty = true;
}

void LayerColor::markQuadDirty()
{
    mWorldQuadDirty = true;
}

void LayerColor::updateColor()
{
    Color4B color(mDisplayedColor, mDisplayedOpacity);
    mQuad.topLeft.color = mQuad.bottomLeft.color = mQuad.topRight.color = mQuad.bottomRight.color = color;
    mWorldQuadDirty = true;
}

void LayerColor::draw(Renderer& renderer)
{
    if (mContentSize.width <= 0.f || mContentSize.height <= 0.f) return;
    if (mWorldQuadDirty || !(mWorldQuadTransform == mWorldTransform)) {
        const AffineTransform& t = mWorldTransform;
        mWorldQuad = transformQuad(mQuad, t);
        mWorldQuadTransform = t;
        mWorldQuadDirty = false;
    }
    DrawState state;
    // No texture: the quad is filled by its vertex colours alone.
    state.texture = nullptr;
    state.blend = mBlendFunc;
    state.program = mShaderProgram;
    renderer.drawQuads(state, &mWorldQuad, 1);
}

// ---------------------------------------------------------------- LayerGradient

LayerGradient* LayerGradient::create()
{
    return createAutoreleased<LayerGradient>();
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end)
{
    return create(start, end, Vec2(0.f, -1.f));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector)
{
    return createAutoreleasedWith<LayerGradient>(
        static_cast<bool (LayerGradient::*)(const Color4B&, const Color4B&, const Vec2&)>(
            &LayerGradient::initWithColor),
        start, end, vector);
}

bool LayerGradient::init()
{
    return initWithColor(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end)
{
    return initWithColor(start, end, Vec2(0.f, -1.f));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector)
{
    mEndColor = Color3B(end.r, end.g, end.b);
    // These fields must be set before the base call, which ends in LayerGradient::updateColor()
    // and reads them.
    mStartOpacity = start.a;
    mEndOpacity = end.a;
    mVector = vector;
    mCompressedInterpolation = true;
    // The layer's own opacity starts at 255 and the start alpha stays in mStartOpacity. Passing
    // start.a here would apply it twice: 128 would come out as 128 * 128 / 255, about 64.
    return LayerColor::initWithColor(Color4B(start.r, start.g, start.b, 255));
}

// The start colour is the layer's own colour, so there is no separate field for it. mEndColor is
// used as it is, whatever the displayed colour.
void LayerGradient::setStartColor(const Color3B& color)
{
    setColor(color);
}

void LayerGradient::setEndColor(const Color3B& color)
{
    mEndColor = color;
    updateColor();
}

void LayerGradient::setStartOpacity(std::uint8_t opacity)
{
    mStartOpacity = opacity;
    updateColor();
}

void LayerGradient::setEndOpacity(std::uint8_t opacity)
{
    mEndOpacity = opacity;
    updateColor();
}

// Only the direction counts, since updateColor() normalises the vector: (0, -5) shades just like
// (0, -1).
void LayerGradient::setVector(const Vec2& vector)
{
    mVector = vector;
    updateColor();
}

void LayerGradient::setCompressedInterpolation(bool compressed)
{
    mCompressedInterpolation = compressed;
    updateColor();
}

void LayerGradient::updateColor()
{
    float length = mVector.length();
    // Without a direction the whole layer has the start colour.
    Vec2 u = length > 0.f ? mVector / length : Vec2();
    // How far along u the farthest corner of the square [-1, 1]^2 lies: compressed
    // interpolation stretches the colours to that corner, plain interpolation to the
    // circumscribed circle.
    float reach = mCompressedInterpolation ? std::fabs(u.x) + std::fabs(u.y) : std::sqrt(2.f);
    // The layer's displayed opacity scales both ends: an end opacity of 200 at layer opacity 128
    // gives about 100.
    float opacity = mDisplayedOpacity / 255.f;
    const Color3B& s = mDisplayedColor;
    const Color3B& e = mEndColor;
    float startAlpha = mStartOpacity * opacity;
    float endAlpha = mEndOpacity * opacity;
    // Projects a corner onto the direction. For (0, -1) with compressed interpolation reach is 1,
    // so the top corners get 0.5 - 1/2 = 0 and the bottom ones 1. Plain interpolation has reach
    // 1.41, giving about 0.15 and 0.85. A zero vector makes the compressed reach 0, and the test
    // then avoids the division and yields 0.
    auto colorAt = [&](float px, float py) {
        // 0 at the start side, 1 at the end side.
        float t = reach > 0.f ? std::clamp(0.5f + (px * u.x + py * u.y) / (2.f * reach), 0.f, 1.f) : 0.f;
        // As t is within 0 to 1, the mix stays between its two ends and fits a byte. Rounding is
        // to the nearest value: halfway from 0 to 255 is 127.5, so 128.
        auto mix = [t](float a, float b) { return static_cast<std::uint8_t>(std::lround(a + (b - a) * t)); };
        return Color4B(mix(s.r, e.r), mix(s.g, e.g), mix(s.b, e.b), mix(startAlpha, endAlpha));
    };
    // Corners are taken on a square whatever the layer's width and height, so resizing doesn't
    // change their colours. For the direction (1, -1) the top left is the start, the bottom right
    // the end, and the other two lie halfway.
    mQuad.topLeft.color = colorAt(-1.f, 1.f);
    mQuad.bottomLeft.color = colorAt(-1.f, -1.f);
    mQuad.topRight.color = colorAt(1.f, 1.f);
    mQuad.bottomRight.color = colorAt(1.f, -1.f);
    // The dirty flag is private to LayerColor; without this call draw() would go on using the old
    // colours while the layer stands still.
    markQuadDirty();
}

} // namespace engine
