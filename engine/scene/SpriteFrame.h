#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/TextureRegion.h"

namespace engine {

class Texture2D;

// One picture of a texture: the rectangle it occupies, whether the atlas stored it rotated
// (90 degrees clockwise), and for trimmed pictures the untrimmed size and the offset of the
// trimmed rectangle's centre from the untrimmed centre (y up). Every value exists in points and
// in pixels (points times the content scale factor). The frame holds its texture.
class SpriteFrame : public Ref {
public:
    // `rect` in points; untrimmed: no offset, the original size is the rect's size.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);
    // The same with every value in pixels, as atlas files give them.
    static SpriteFrame* createWithTextureInPixels(Texture2D* texture, const Rect& rect, bool rotated,
                                                  const Vec2& offset, const Size& originalSize);
    ~SpriteFrame() override;

    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);
    bool initWithTextureInPixels(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize);

    Texture2D* getTexture() const { return mTexture; }
    void setTexture(Texture2D* texture);

    const Rect& getRect() const { return mRect; }
    const Rect& getRectInPixels() const { return mRectInPixels; }
    void setRect(const Rect& rect);
    void setRectInPixels(const Rect& rect);
    bool isRotated() const { return mRotated; }
    void setRotated(bool rotated) { mRotated = rotated; }
    const Vec2& getOffset() const { return mOffset; }
    const Vec2& getOffsetInPixels() const { return mOffsetInPixels; }
    void setOffset(const Vec2& offset);
    const Size& getOriginalSize() const { return mOriginalSize; }
    const Size& getOriginalSizeInPixels() const { return mOriginalSizeInPixels; }
    void setOriginalSize(const Size& size);

    // Where the picture lies in its texture, for texture coordinates.
    TextureRegion getRegion() const;

private:
    Texture2D* mTexture = nullptr;
    Rect mRect;
    Rect mRectInPixels;
    bool mRotated = false;
    Vec2 mOffset;
    Vec2 mOffsetInPixels;
    Size mOriginalSize;
    Size mOriginalSizeInPixels;
};

} // namespace engine
