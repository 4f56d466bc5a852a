#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/scene/NodeRGBA.h"

#include <string>

namespace engine {

class SpriteFrame;
class Texture2D;

// A picture: a rectangle of a texture drawn as one quad, or an untextured rectangle of the
// sprite's colour when it has no texture. The content size is the untrimmed size of the
// picture; a trimmed picture is drawn offset inside it, so the content box stays what the
// artist drew. Rotated atlas pictures are drawn upright. Flipping mirrors the picture (and its
// trim offset) inside the content box.
//
// The quad is built in the sprite's space when the picture, flip or colour changes and moved
// to the screen only when the world transform changed.
class Sprite : public NodeRGBA {
public:
    static Sprite* create();
    // A whole image file, through the texture cache; null when it cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture2D* texture);
    // `rect` in points.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache; null (and a log line) when it is not there.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    ~Sprite() override;

    bool init();
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& frameName);

    // ---- texture and picture
    // A new texture also resets the blend function and opacity-modifies-colour to suit it.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return mTexture; }
    // The picture's rectangle in the texture, in points; untrimmed and upright.
    void setTextureRect(const Rect& rect);
    // `untrimmedSize` becomes the content size.
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return mRect; }
    bool isTextureRectRotated() const { return mRectRotated; }
    // Bottom-left corner of the drawn rectangle in the sprite's space (trim and flip applied).
    const Vec2& getOffsetPosition() const { return mOffsetPosition; }

    // ---- frames
    void setDisplayFrame(SpriteFrame* frame);
    // A new autoreleased frame describing what is shown now.
    SpriteFrame* displayFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    // ---- look
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return mFlipX; }
    bool isFlipY() const { return mFlipY; }
    void setBlendFunc(const BlendFunc& blend) { mBlendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return mBlendFunc; }
    void setOpacityModifyRGB(bool modify) override;

    // ---- drawing
    void draw(Renderer& renderer) override;
    // The quad in the sprite's own space.
    const Quad& getQuad() const { return mQuad; }
    // The texture coordinate of a point of the shown picture given as fractions of the drawn
    // rectangle (0..1 left to right, bottom to top), flips included.
    Vec2 texCoordAt(float fx, float fy) const;

protected:
    void displayedColorChanged() override;

private:
    void updateBlendFunc();
    void updateGeometry();
    void updateColor();

    Texture2D* mTexture = nullptr;
    Rect mRect;
    bool mRectRotated = false;
    Vec2 mUnflippedOffsetPositionFromCenter;
    Vec2 mOffsetPosition;
    bool mFlipX = false;
    bool mFlipY = false;
    BlendFunc mBlendFunc = BlendFunc::ALPHA_PREMULTIPLIED;

    Quad mQuad;
    Quad mWorldQuad;
    AffineTransform mWorldQuadTransform;
    bool mWorldQuadDirty = true;
};

} // namespace engine
