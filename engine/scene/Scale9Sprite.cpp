/*
 * Stretches a picture over the node's content size while its borders keep their size, by cutting
 * it into a 3 x 3 grid. Changes of frame, insets or size lead to updateSlices(), which rebuilds
 * the quads in node space and then colours them through updateColor(); a change of displayed
 * colour needs only the second step. Both mark the world-space copy as stale, and draw() rebuilds
 * that copy when it is stale or the node's world transform has changed. The frame is retained, and
 * its texture is looked up at each draw.
 */
#include "engine/scene/Scale9Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/QuadTransform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>

namespace engine {

namespace {
// The three spans of one axis: border, centre, border. When the size cannot hold both
// borders they shrink in proportion and the centre vanishes.
std::array<float, 4> spans(float size, float first, float last)
{
    // With size 30 and borders 20 and 40 the factor is 0.5, so the cuts become 0, 10, 10, 30 and
    // the centre has no width. With size 100 they are 0, 20, 60, 100.
    float borders = first + last;
    if (size < borders && borders > 0.f) {
        float f = size / borders;
        first *= f;
        last *= f;
    }
    return {0.f, first, size - last, size};
}

float mapSpan(float v, float from0, float from1, float to0, float to1)
{
    // Linear mapping from one span to another. An empty source span would divide by zero, so it
    // gives the start of the target span.
    return from1 > from0 ? to0 + (v - from0) * (to1 - to0) / (from1 - from0) : to0;
}
} // namespace

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets)
{
    return createAutoreleasedWith<Scale9Sprite>(&Scale9Sprite::initWithFile, file, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    return createAutoreleasedWith<Scale9Sprite>(&Scale9Sprite::initWithSpriteFrame, frame, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets)
{
    return createAutoreleasedWith<Scale9Sprite>(&Scale9Sprite::initWithSpriteFrameName, frameName, capInsets);
}

Scale9Sprite::~Scale9Sprite()
{
    safeRelease(mFrame);
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& capInsets)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        logWarning("Scale9Sprite: could not load image %s", file.c_str());
        return false;
    }
    return initWithSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(Vec2(), texture->getContentSize())), capInsets);
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    if (!frame) {
        logWarning("Scale9Sprite: no nine-slice sprite for frame %s", frameName.c_str());
        return false;
    }
    return initWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    if (!frame || !frame->getTexture()) {
        logWarning("Scale9Sprite: no sprite frame");
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    assignRetained(mFrame, frame);
    bool premultiplied = frame->getTexture()->hasPremultipliedAlpha();
    mBlendFunc = premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    mOpacityModifyRGB = premultiplied;
    mCapInsets = capInsets;
    // The base version is called directly because the override would also build the slices, which
    // updateSlices() does once below.
    Node::setContentSize(frame->getOriginalSize());
    updateSlices();
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame || !frame->getTexture()) {
        logWarning("Scale9Sprite: setSpriteFrame without a frame");
        return;
    }
    assignRetained(mFrame, frame);
    updateSlices();
}

const Size& Scale9Sprite::getOriginalSize() const
{
    static const Size kNone;
    return mFrame ? mFrame->getOriginalSize() : kNone;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets)
{
    mCapInsets = capInsets;
    updateSlices();
}

void Scale9Sprite::setContentSize(const Size& size)
{
    // Negative sizes become 0, which makes the target spans empty, so updateSlices() then leaves
    // no quads and draw() submits nothing.
    Node::setContentSize(Size(std::max(size.width, 0.f), std::max(size.height, 0.f)));
    updateSlices();
}

void Scale9Sprite::updateSlices()
{
    // Resetting the count first means that a missing frame leaves nothing to draw, rather than the
    // slices of an earlier picture.
    mQuadCount = 0;
    mWorldQuadsDirty = true;
    if (!mFrame) return;
    const Size& original = mFrame->getOriginalSize();
    const Rect& rect = mFrame->getRect();
    Rect insets = mCapInsets;
    // One empty side is enough to replace the whole rectangle, including its origin and the other
    // side.
    if (insets.size.width <= 0.f || insets.size.height <= 0.f) {
        insets =
            Rect(original.width / 3.f, original.height / 3.f, original.width / 3.f, original.height / 3.f);
    }
    // The centre rectangle is turned into four border widths. Left and top are clamped first, and
    // right and bottom may only use what remains, so the cuts stay in ascending order. In a
    // picture 30 wide, insets with x 10 and width 10 give left 10 and right 10; with x 40 they
    // give left 30 and right 0.
    float left = std::clamp(insets.getMinX(), 0.f, original.width);
    float right = std::clamp(original.width - insets.getMaxX(), 0.f, original.width - left);
    float top = std::clamp(insets.getMinY(), 0.f, original.height);
    float bottom = std::clamp(original.height - insets.getMaxY(), 0.f, original.height - top);

    // Source grid in the untrimmed picture (y up), destination grid in the node.
    std::array<float, 4> sx = {0.f, left, original.width - right, original.width};
    // Insets are measured from the top but this grid from the bottom, so the bottom border comes
    // first, here and in dy.
    std::array<float, 4> sy = {0.f, bottom, original.height - top, original.height};
    std::array<float, 4> dx = spans(mContentSize.width, left, right);
    std::array<float, 4> dy = spans(mContentSize.height, bottom, top);

    // Where the trimmed pixels lie in the untrimmed picture.
    Rect content((original.width - rect.size.width) * 0.5f + mFrame->getOffset().x,
                 (original.height - rect.size.height) * 0.5f + mFrame->getOffset().y, rect.size.width,
                 rect.size.height);
    TextureRegion region = mFrame->getRegion();

    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Each cell is cut down to the part that has pixels. If a picture 100 wide was trimmed
            // to 60 with offset 5, its pixels span 25 to 85, so a left border of 30 only
            // contributes 25 to 30.
            float x0 = std::max(sx[column], content.getMinX());
            float x1 = std::min(sx[column + 1], content.getMaxX());
            float y0 = std::max(sy[row], content.getMinY());
            float y1 = std::min(sy[row + 1], content.getMaxY());
            float X0 = mapSpan(x0, sx[column], sx[column + 1], dx[column], dx[column + 1]);
            float X1 = mapSpan(x1, sx[column], sx[column + 1], dx[column], dx[column + 1]);
            float Y0 = mapSpan(y0, sy[row], sy[row + 1], dy[row], dy[row + 1]);
            float Y1 = mapSpan(y1, sy[row], sy[row + 1], dy[row], dy[row + 1]);
            // Drops cells that fall wholly in the trimmed margin or have no room in the node. It
            // also guards the divisions below: a frame without width or height has no cell with x1
            // > x0 and y1 > y0.
            if (x1 <= x0 || y1 <= y0 || X1 <= X0 || Y1 <= Y0) continue;

            // Texture fractions are relative to the trimmed pixels, not the untrimmed picture: in
            // the example above, 25 to 30 becomes 0 to 5/60.
            float u0 = (x0 - content.getMinX()) / content.size.width;
            float u1 = (x1 - content.getMinX()) / content.size.width;
            float v0 = (y0 - content.getMinY()) / content.size.height;
            float v1 = (y1 - content.getMinY()) / content.size.height;
            Quad& q = mQuads[mQuadCount++];
            q.topLeft.position = Vec2(X0, Y1);
            q.bottomLeft.position = Vec2(X0, Y0);
            q.topRight.position = Vec2(X1, Y1);
            q.bottomRight.position = Vec2(X1, Y0);
            q.topLeft.texCoord = region.texCoordAt(u0, v1);
            q.bottomLeft.texCoord = region.texCoordAt(u0, v0);
            q.topRight.texCoord = region.texCoordAt(u1, v1);
            q.bottomRight.texCoord = region.texCoordAt(u1, v0);
        }
    }
    // Must follow the loop, since updateColor() only reaches the quads counted there, and entries
    // that were unused before may hold an old colour.
    updateColor();
}

void Scale9Sprite::updateColor()
{
    Color4B color = vertexColor();
    for (std::size_t i = 0; i < mQuadCount; ++i) {
        Quad& q = mQuads[i];
        q.topLeft.color = q.bottomLeft.color = q.topRight.color = q.bottomRight.color = color;
    }
    mWorldQuadsDirty = true;
}

void Scale9Sprite::displayedColorChanged()
{
    updateColor();
}

void Scale9Sprite::draw(Renderer& renderer)
{
    if (mQuadCount == 0) return;
    // The transform is compared as well as the flag, because moving the node or a parent changes
    // the world transform without touching the slices.
    if (mWorldQuadsDirty || !(mWorldQuadsTransform == mWorldTransform)) {
        const AffineTransform& t = mWorldTransform;
        for (std::size_t i = 0; i < mQuadCount; ++i) {
            mWorldQuads[i] = transformQuad(mQuads[i], t);
        }
        mWorldQuadsTransform = t;
        mWorldQuadsDirty = false;
    }
    DrawState state;
    // The frame is not null here: updateSlices() counts quads only when there is one.
    state.texture = mFrame->getTexture();
    state.blend = mBlendFunc;
    state.program = mShaderProgram;
    renderer.drawQuads(state, mWorldQuads.data(), mQuadCount);
}

} // namespace engine
