/*
 * Draws nodes into a texture through the director's renderer and shows the result with a
 * vertically flipped sprite. Both begin calls meet in beginDrawing(), which looks after the render
 * target, makes it current and pushes the object on a stack shared by all render textures; end()
 * closes the target and pops the stack. clear() and newImage() reuse the same pair. A target
 * belongs to one texture name and one graphics context, so it is checked again at each begin.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
Renderer& renderer()
{
    return *Director::getInstance()->getRenderer();
}

std::vector<RenderTexture*>& activeStack()
{
    // The innermost render texture is last. The pointers own nothing, so an object has to leave
    // the stack before it is destroyed.
    static std::vector<RenderTexture*> stack;
    return stack;
}
} // namespace

RenderTexture* RenderTexture::create(int width, int height)
{
    return createAutoreleasedWith<RenderTexture>(&RenderTexture::initWithWidthAndHeight, width, height);
}

RenderTexture::~RenderTexture()
{
    // end() takes this object off the shared stack, which would otherwise keep a dangling pointer,
    // and closes the target before it is deleted below.
    if (mDrawing) {
        logWarning("RenderTexture: destroyed between begin() and end()");
        end();
    }
    // This runs before the texture is released because the loss count is read from it.
    if (mTarget && mTargetContextLosses == mTexture->getContextLossCount())
        renderer().deleteRenderTarget(mTarget);
    safeRelease(mSprite);
    safeRelease(mTexture);
}

bool RenderTexture::initWithWidthAndHeight(int width, int height)
{
    if (width <= 0 || height <= 0) {
        logWarning("RenderTexture: invalid size %dx%d", width, height);
        return false;
    }
    float scale = Director::getInstance()->getContentScaleFactor();
    // Rounding up keeps room for a fractional last pixel: 101 points at scale 1.5 give 151.5,
    // hence 152 pixels.
    int pixelsWide = static_cast<int>(std::ceil(static_cast<float>(width) * scale));
    int pixelsHigh = static_cast<int>(std::ceil(static_cast<float>(height) * scale));
    mTexture = new Texture2D();
    if (!mTexture->initEmpty(pixelsWide, pixelsHigh)) {
        logWarning("RenderTexture: could not create a %dx%d texture", pixelsWide, pixelsHigh);
        return false;
    }
    mSizeInPoints = Size(static_cast<float>(width), static_cast<float>(height));
    // The result is not checked: without a target the object still initialises, and the next begin
    // tries again.
    ensureTarget();

    mSprite = Sprite::createWithTexture(mTexture);
    if (!mSprite) return false;
    mSprite->retain();
    mSprite->setFlipY(true);
    mSprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    return true;
}

bool RenderTexture::ensureTarget()
{
    // A lost context took the old target with it: nothing to delete.
    if (mTarget && mTargetContextLosses != mTexture->getContextLossCount()) mTarget = 0;
    // A texture that now has another name needs a new target, even if the context was not lost in
    // between.
    if (mTarget && mTargetTexture == mTexture->getId()) return true;
    if (mTarget) renderer().deleteRenderTarget(mTarget);
    mTarget = renderer().createRenderTarget(mTexture->getId(), mTexture->getPixelsWide(),
                                            mTexture->getPixelsHigh());
    mTargetTexture = mTexture->getId();
    mTargetContextLosses = mTexture->getContextLossCount();
    if (!mTarget) logWarning("RenderTexture: the renderer could not make a render target");
    return mTarget != 0;
}

std::size_t RenderTexture::getActiveCount()
{
    return activeStack().size();
}

void RenderTexture::begin()
{
    beginDrawing(nullptr);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    Color4F color(r, g, b, a);
    beginDrawing(&color);
}

void RenderTexture::beginDrawing(const Color4F* clearColor)
{
    if (mDrawing) {
        logWarning("RenderTexture: begin() while already drawing");
        return;
    }
    ensureTarget();
    renderer().beginRenderTarget(mTarget, mSizeInPoints, clearColor);
    mDrawing = true;
    activeStack().push_back(this);
}

void RenderTexture::end()
{
    auto& stack = activeStack();
    if (!mDrawing || stack.empty()) {
        logWarning("RenderTexture: end() without begin()");
        return;
    }
    if (stack.back() != this) {
        // Close the inner ones first so the renderer's targets stay balanced.
        logWarning("RenderTexture: end() while an inner render texture is still drawing");
        // Each inner end() pops itself, so the loop comes closer to this object: if A began before
        // B, A.end() closes B first and then A.
        while (!stack.empty() && stack.back() != this)
            stack.back()->end();
    }
    renderer().endRenderTarget();
    stack.pop_back();
    mDrawing = false;
}

void RenderTexture::clear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::drawNode(Node* node)
{
    if (!node) return;
    if (!mDrawing) {
        logWarning("RenderTexture: drawNode() outside begin()/end()");
        return;
    }
    Node* parent = node->getParent();
    // The parent's world transform places the node as on screen; a node without a parent starts
    // from the identity.
    node->visit(renderer(), parent ? parent->nodeToWorldTransform() : AffineTransform::IDENTITY);
}

Image* RenderTexture::newImage()
{
    int w = mTexture->getPixelsWide();
    int h = mTexture->getPixelsHigh();
    std::vector<std::uint8_t> pixels;
    bool wasDrawing = mDrawing;
    // Begins without a clear colour, so the picture to be read is not wiped.
    if (!wasDrawing) begin();
    bool read = renderer().readPixels(0, 0, w, h, pixels);
    if (!wasDrawing) end();
    // The cast comes first so that the product is computed as size_t, not int. At four bytes per
    // pixel a 4 x 2 texture must yield 32 bytes.
    if (!read || pixels.size() != static_cast<std::size_t>(w) * h * 4) {
        logWarning("RenderTexture: could not read back %dx%d pixels", w, h);
        return nullptr;
    }
    auto* image = new Image();
    if (!image->initWithRawData(pixels.data(), w, h, true)) {
        image->release();
        return nullptr;
    }
    return image;
}

bool RenderTexture::saveToFile(const std::string& path)
{
    Image* image = newImage();
    if (!image) return false;
    bool saved = image->saveToPNG(path);
    // newImage() handed over its reference, so it is given back whether or not saving worked.
    image->release();
    if (!saved) logError("RenderTexture: could not save %s", path.c_str());
    return saved;
}

void RenderTexture::draw(Renderer& renderer)
{
    if (mDrawing) return; // never draw the texture into itself
    mSprite->visit(renderer, mWorldTransform);
}

} // namespace engine
