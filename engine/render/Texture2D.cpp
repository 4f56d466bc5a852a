#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
Renderer& renderer() { return *Director::getInstance()->getRenderer(); }
} // namespace

Texture2D::~Texture2D()
{
    if (mId) renderer().deleteTexture(mId);
}

bool Texture2D::upload(const std::uint8_t* pixels)
{
    if (mId) renderer().deleteTexture(mId);
    mId = renderer().createTexture(mWidth, mHeight, pixels, mParams);
    if (!mId) log("Texture2D: could not create a %dx%d texture", mWidth, mHeight);
    return mId != 0;
}

bool Texture2D::initWithRGBA(const std::uint8_t* pixels, int width, int height, bool premultiplied, bool keepPixels)
{
    if (width <= 0 || height <= 0 || !pixels) {
        log("Texture2D: invalid texture data %dx%d", width, height);
        return false;
    }
    mWidth = width;
    mHeight = height;
    mPremultiplied = premultiplied;
    if (keepPixels) mKeptPixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    return upload(pixels);
}

bool Texture2D::initEmpty(int width, int height)
{
    if (width <= 0 || height <= 0) return false;
    std::vector<std::uint8_t> clear(static_cast<std::size_t>(width) * height * 4, 0);
    return initWithRGBA(clear.data(), width, height, true, false);
}

Size Texture2D::getContentSize() const
{
    float scale = Director::getInstance()->getContentScaleFactor();
    return Size(static_cast<float>(mWidth) / scale, static_cast<float>(mHeight) / scale);
}

void Texture2D::setTexParameters(const TextureParams& params)
{
    mParams = params;
    if (mId) renderer().setTextureParams(mId, params);
}

bool Texture2D::reloadFromKeptPixels()
{
    if (mKeptPixels.empty()) return false;
    return upload(mKeptPixels.data());
}

bool Texture2D::replacePixels(const std::uint8_t* pixels, int width, int height, bool premultiplied)
{
    if (width <= 0 || height <= 0 || !pixels) return false;
    mWidth = width;
    mHeight = height;
    mPremultiplied = premultiplied;
    if (!mKeptPixels.empty()) mKeptPixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    return upload(pixels);
}

} // namespace engine
