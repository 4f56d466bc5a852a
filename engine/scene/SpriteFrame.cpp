/*
 * Describes one picture of a texture and keeps its rectangle, offset and untrimmed size both in
 * points and in pixels. Creation in pixels converts to points and then shares the path for points,
 * where each setter fills in the pixel twin. The scale factor is read from the Director at the
 * moment a value is set, so values already stored do not follow a later change of that factor.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/core/Director.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
float contentScale()
{
    return Director::getInstance()->getContentScaleFactor();
}
Rect scaled(const Rect& r, float s)
{
    return Rect(r.origin * s, r.size * s);
}
} // namespace

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    // The untrimmed size equals the rectangle's own size here, so nothing is shifted inside the
    // content box.
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize)
{
    return createAutoreleasedWith<SpriteFrame>(&SpriteFrame::initWithTexture, texture, rect, rotated, offset,
                                               originalSize);
}

SpriteFrame* SpriteFrame::createWithTextureInPixels(Texture2D* texture, const Rect& rect, bool rotated,
                                                    const Vec2& offset, const Size& originalSize)
{
    return createAutoreleasedWith<SpriteFrame>(&SpriteFrame::initWithTextureInPixels, texture, rect, rotated,
                                               offset, originalSize);
}

SpriteFrame::~SpriteFrame()
{
    safeRelease(mTexture);
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize)
{
    setTexture(texture);
    mRotated = rotated;
    setRect(rect);
    setOffset(offset);
    setOriginalSize(originalSize);
    return true;
}

bool SpriteFrame::initWithTextureInPixels(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize)
{
    float s = 1.f / contentScale();
    // The setters multiply back to pixels: at a scale factor of 2, a rectangle 64 pixels wide is
    // passed on as 32 points and stored as 32 points and 64 pixels.
    return initWithTexture(texture, scaled(rect, s), rotated, offset * s, originalSize * s);
}

void SpriteFrame::setTexture(Texture2D* texture)
{
    assignRetained(mTexture, texture);
}

void SpriteFrame::setRect(const Rect& rect)
{
    mRect = rect;
    mRectInPixels = scaled(rect, contentScale());
}

void SpriteFrame::setRectInPixels(const Rect& rect)
{
    // Pixels are the source here and points are derived, the reverse of setRect, so the given
    // pixel values are kept exactly.
    mRectInPixels = rect;
    mRect = scaled(rect, 1.f / contentScale());
}

void SpriteFrame::setOffset(const Vec2& offset)
{
    mOffset = offset;
    mOffsetInPixels = offset * contentScale();
}

void SpriteFrame::setOriginalSize(const Size& size)
{
    mOriginalSize = size;
    mOriginalSizeInPixels = size * contentScale();
}

TextureRegion SpriteFrame::getRegion() const
{
    TextureRegion region;
    region.rectInPixels = mRectInPixels;
    region.rotated = mRotated;
    // Texture size and rectangle are both in pixels, so their ratio gives texture coordinates.
    // Without a texture the region keeps its default width and height.
    if (mTexture) {
        region.textureWidth = static_cast<float>(mTexture->getPixelsWide());
        region.textureHeight = static_cast<float>(mTexture->getPixelsHigh());
    }
    return region;
}

} // namespace engine
