#pragma once

#include "engine/base/Color.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Image;
class Sprite;
class Texture2D;

// A texture that nodes can be drawn into. Between begin() and end() every draw on the
// director's renderer goes into the texture, whose view is the texture's size in points with
// the origin at its bottom left, as on screen. Render textures nest: an inner begin/end pair
// draws into the inner texture and the outer one continues after it.
//
// The texture holds the picture bottom row first, as the GPU draws it, so a sprite that shows
// it must be flipped vertically; getSprite() is, and the node draws it centred on itself.
// Without a GPU the texture still exists with the right size (and reads back transparent).
// After a lost graphics context the texture comes back blank and the target is made again on
// the next begin().
class RenderTexture : public Node {
public:
    // Sizes in points.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;
    bool initWithWidthAndHeight(int width, int height);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Fills the texture with one colour (a begin/end of its own).
    void clear(float r, float g, float b, float a);
    // Draws a node (and its subtree) into the texture where it would appear on screen;
    // call between begin() and end().
    void drawNode(Node* node);
    bool isDrawing() const { return mDrawing; }
    // How many render textures are between begin() and end() now.
    static std::size_t getActiveCount();

    Sprite* getSprite() const { return mSprite; }
    Texture2D* getTexture() const { return mTexture; }

    // The texture's pixels, upright (top row first), premultiplied; the caller releases it.
    // Null when the renderer cannot read them.
    Image* newImage();
    // A PNG through Image::saveToPNG (a relative path lands in the writable folder).
    bool saveToFile(const std::string& path);

    void draw(Renderer& renderer) override;

private:
    void beginDrawing(const Color4F* clearColor);
    bool ensureTarget();

    Texture2D* mTexture = nullptr;
    Sprite* mSprite = nullptr;
    RenderTargetId mTarget = 0;
    TextureId mTargetTexture = 0; // the texture name the target was made for
    unsigned int mTargetContextLosses = 0;
    Size mSizeInPoints;
    bool mDrawing = false;
};

} // namespace engine
