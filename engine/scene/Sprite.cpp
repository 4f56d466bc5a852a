/*
 * Draws one textured or plain rectangle as a single quad, with support for trimmed and rotated
 * atlas frames and for flipping. The creation paths end in initWithTexture(), and later changes of
 * texture, rectangle or flip go through updateGeometry(), which sets positions and texture
 * coordinates in node space and finishes with updateColor(). That last step marks the world-space
 * quad as stale, so draw() transforms it again only after such a change or when the world
 * transform differs. The texture is retained by the sprite.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/QuadTransform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

Sprite* Sprite::create()
{
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file)
{
    return createAutoreleasedWith<Sprite>(&Sprite::initWithFile, file);
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    if (!texture) {
        logWarning("Sprite: no texture");
        return nullptr;
    }
    return createWithTexture(texture, Rect(Vec2(), texture->getContentSize()), false);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    return createAutoreleasedWith<Sprite>(&Sprite::initWithTexture, texture, rect, rotated);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return createAutoreleasedWith<Sprite>(&Sprite::initWithSpriteFrame, frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    return createAutoreleasedWith<Sprite>(&Sprite::initWithSpriteFrameName, frameName);
}

Sprite::~Sprite()
{
    safeRelease(mTexture);
}

bool Sprite::init()
{
    return initWithTexture(nullptr, Rect(), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    mFlipX = mFlipY = false;
    // Cleared before setTextureRect() below, because the geometry built there reads both the flips
    // and this offset.
    mUnflippedOffsetPositionFromCenter = Vec2();
    assignRetained(mTexture, texture);
    // The texture was assigned without setTexture(), so the blend function has to be chosen here.
    updateBlendFunc();
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithFile(const std::string& file)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        logWarning("Sprite: could not load image %s", file.c_str());
        return false;
    }
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()), false);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        logWarning("Sprite: no sprite frame");
        return false;
    }
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // initWithTexture() has zeroed the offset and used the trimmed size as content size; this call
    // puts the frame's own offset and untrimmed size in place.
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    if (!frame) {
        logWarning("Sprite: no sprite for frame %s", frameName.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

// ---------------------------------------------------------------- texture and picture

void Sprite::setTexture(Texture2D* texture)
{
    if (texture == mTexture) return;
    assignRetained(mTexture, texture);
    // Replaces a blend function set by the caller too, so a custom one has to be set again after a
    // real change of texture.
    updateBlendFunc();
    // A sprite with an empty rectangle takes the whole new texture. Otherwise the rectangle stays,
    // and only the coordinates are worked out again for the new texture's size.
    if (texture && mRect.size == Size()) {
        setTextureRect(Rect(Vec2(), texture->getContentSize()));
    } else {
        updateGeometry();
    }
}

void Sprite::updateBlendFunc()
{
    // Untextured rectangles draw their colour with straight alpha.
    bool premultiplied = mTexture && mTexture->hasPremultipliedAlpha();
    mBlendFunc = premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    mOpacityModifyRGB = premultiplied;
}

void Sprite::setTextureRect(const Rect& rect)
{
    // This short form also drops an earlier rotation and makes the content size equal to the
    // rectangle, as for an untrimmed picture.
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    mRect = rect;
    mRectRotated = rotated;
    // The content size has to be set before updateGeometry(), which centres the rectangle in it.
    setContentSize(untrimmedSize);
    updateGeometry();
}

Vec2 Sprite::texCoordAt(float fx, float fy) const
{
    if (!mTexture) return Vec2();
    TextureRegion region;
    float scale = Director::getInstance()->getContentScaleFactor();
    // The rectangle is in points and the texture size in pixels: at scale 2 an origin of (10, 20)
    // becomes (20, 40).
    region.rectInPixels = Rect(mRect.origin * scale, mRect.size * scale);
    region.rotated = mRectRotated;
    region.textureWidth = static_cast<float>(mTexture->getPixelsWide());
    region.textureHeight = static_cast<float>(mTexture->getPixelsHigh());
    // Flipping mirrors the fractions, not the corners: with flipX the left edge, 0, samples the
    // picture at 1.
    return region.texCoordAt(mFlipX ? 1.f - fx : fx, mFlipY ? 1.f - fy : fy);
}

void Sprite::updateGeometry()
{
    Vec2 offset = mUnflippedOffsetPositionFromCenter;
    if (mFlipX) offset.x = -offset.x;
    if (mFlipY) offset.y = -offset.y;
    // The offset runs from the centre of the untrimmed box to the centre of the trimmed one, so
    // the margin's half is added. With content width 80, rectangle width 50 and offset 5, x runs
    // from 5 + 15 = 20 to 70; flipped, from -5 + 15 = 10 to 60.
    mOffsetPosition = Vec2(offset.x + (mContentSize.width - mRect.size.width) * 0.5f,
                           offset.y + (mContentSize.height - mRect.size.height) * 0.5f);

    float x1 = mOffsetPosition.x;
    float y1 = mOffsetPosition.y;
    float x2 = x1 + mRect.size.width;
    float y2 = y1 + mRect.size.height;
    mQuad.topLeft.position = Vec2(x1, y2);
    mQuad.bottomLeft.position = Vec2(x1, y1);
    mQuad.topRight.position = Vec2(x2, y2);
    mQuad.bottomRight.position = Vec2(x2, y1);
    mQuad.topLeft.texCoord = texCoordAt(0.f, 1.f);
    mQuad.bottomLeft.texCoord = texCoordAt(0.f, 0.f);
    mQuad.topRight.texCoord = texCoordAt(1.f, 1.f);
    mQuad.bottomRight.texCoord = texCoordAt(1.f, 0.f);
    updateColor();
}

void Sprite::updateColor()
{
    Color4B color = vertexColor();
    mQuad.topLeft.color = mQuad.bottomLeft.color = mQuad.topRight.color = mQuad.bottomRight.color = color;
    // Set here rather than in updateGeometry(), which ends with this method, so one line covers
    // changes of shape and of colour.
    mWorldQuadDirty = true;
}

void Sprite::displayedColorChanged()
{
    updateColor();
}

void Sprite::setOpacityModifyRGB(bool modify)
{
    if (modify == mOpacityModifyRGB) return;
    mOpacityModifyRGB = modify;
    updateColor();
}

// ---------------------------------------------------------------- frames

void Sprite::setDisplayFrame(SpriteFrame* frame)
{
    if (!frame) {
        logWarning("Sprite: setDisplayFrame without a frame");
        return;
    }
    // The offset goes first because both calls below may rebuild the geometry from it.
    // setTexture() returns early for the same texture, so it is setTextureRect() that makes sure
    // the new rectangle, rotation and size take effect.
    mUnflippedOffsetPositionFromCenter = frame->getOffset();
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

SpriteFrame* Sprite::displayFrame() const
{
    // Passes the offset as it was before flipping, so the flips stay with the sprite and do not
    // end up in the frame.
    return SpriteFrame::createWithTexture(mTexture, mRect, mRectRotated, mUnflippedOffsetPositionFromCenter,
                                          mContentSize);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    // Compares values, not frame pointers, so an equal frame built separately also matches. The
    // unflipped offset keeps flips from changing the answer.
    return frame && frame->getTexture() == mTexture && frame->getRect() == mRect &&
           frame->isRotated() == mRectRotated && frame->getOffset() == mUnflippedOffsetPositionFromCenter;
}

// ---------------------------------------------------------------- look and drawing

void Sprite::setFlipX(bool flip)
{
    if (flip == mFlipX) return;
    mFlipX = flip;
    updateGeometry();
}

void Sprite::setFlipY(bool flip)
{
    if (flip == mFlipY) return;
    mFlipY = flip;
    updateGeometry();
}

void Sprite::draw(Renderer& renderer)
{
    // Only an empty rectangle stops drawing; a null texture does not, since a sprite without one
    // still shows its colour.
    if (mRect.size.width <= 0.f || mRect.size.height <= 0.f) return;
    // A sprite that neither changed nor moved reuses the quad of the previous draw.
    if (mWorldQuadDirty || !(mWorldQuadTransform == mWorldTransform)) {
        const AffineTransform& t = mWorldTransform;
        mWorldQuad = transformQuad(mQuad, t);
        mWorldQuadTransform = t;
        mWorldQuadDirty = false;
    }
    DrawState state;
    state.texture = mTexture;
    state.blend = mBlendFunc;
    state.program = mShaderProgram;
    renderer.drawQuads(state, &mWorldQuad, 1);
}

} // namespace engine
