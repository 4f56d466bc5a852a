/*
 * Turns pixels or decoded images into a GPU texture and keeps enough information to fill it again.
 * The init and replace methods check their input, bring image colours to premultiplied alpha where
 * needed, set the size and end in upload(), which swaps the GPU object. Constructor and destructor
 * maintain a process-wide list of live textures, which the texture cache walks after a lost
 * context.
 */
#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

namespace {
Renderer& renderer()
{
    return *Director::getInstance()->getRenderer();
}

bool gPvrImagesHavePremultipliedAlpha = false;

std::vector<Texture2D*>& liveList()
{
    static std::vector<Texture2D*> textures;
    return textures;
}

bool isPvrFormat(Image::Format format)
{
    return format == Image::Format::ePvr || format == Image::Format::eCcz;
}

std::size_t byteCount(int width, int height)
{
    // Four bytes per RGBA pixel. The cast comes first so that the product is computed in
    // std::size_t: 32768 x 32768 pixels need 4294967296 bytes, which a 32-bit int cannot hold.
    return static_cast<std::size_t>(width) * height * 4;
}
} // namespace

Texture2D::Texture2D()
{
    liveList().push_back(this);
}

Texture2D::~Texture2D()
{
    if (mId) renderer().deleteTexture(mId);
    auto& list = liveList();
    list.erase(std::find(list.begin(), list.end(), this));
}

const std::vector<Texture2D*>& Texture2D::liveTextures()
{
    return liveList();
}

void Texture2D::setPvrImagesHavePremultipliedAlpha(bool premultiplied)
{
    gPvrImagesHavePremultipliedAlpha = premultiplied;
}

bool Texture2D::isPvrImagesHavePremultipliedAlpha()
{
    return gPvrImagesHavePremultipliedAlpha;
}

bool Texture2D::upload(const std::uint8_t* pixels)
{
    // Callers set mWidth and mHeight first, since the pixels are read with that size. The id may
    // change here, so a value taken from getId() earlier must be fetched again. Passing mParams
    // makes filter and wrap settings survive a new upload.
    if (mId) renderer().deleteTexture(mId);
    mId = renderer().createTexture(mWidth, mHeight, pixels, mParams);
    if (!mId) logWarning("Texture2D: could not create a %dx%d texture", mWidth, mHeight);
    return mId != 0;
}

bool Texture2D::initWithRGBA(const std::uint8_t* pixels, int width, int height, bool premultiplied,
                             bool keepPixels)
{
    if (width <= 0 || height <= 0 || !pixels) {
        logWarning("Texture2D: invalid texture data %dx%d", width, height);
        return false;
    }
    mWidth = width;
    mHeight = height;
    mPremultiplied = premultiplied;
    if (keepPixels) mKeptPixels.assign(pixels, pixels + byteCount(width, height));
    return upload(pixels);
}

// The image's pixels with premultiplied alpha: its own buffer when it is already so (or opaque),
// else a converted copy in `storage`. Null for an empty image.
const std::uint8_t* Texture2D::premultipliedPixels(const Image& image, std::vector<std::uint8_t>& storage)
{
    const unsigned char* pixels = image.getData();
    if (!pixels) return nullptr;
    // Multiplying twice would darken translucent pixels: a channel already reduced to 128 at alpha
    // 128 would drop to 64. The global switch therefore counts only for the PVR and CCZ formats.
    bool premultiplied = image.isPremultipliedAlpha() ||
                         (gPvrImagesHavePremultipliedAlpha && isPvrFormat(image.getFileFormat()));
    if (premultiplied || !image.hasTransparency()) return pixels;
    storage.assign(pixels, pixels + byteCount(image.getWidth(), image.getHeight()));
    for (std::size_t i = 0; i < storage.size(); i += 4) {
        unsigned alpha = storage[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 =
            // 100. Alpha 255 leaves the colour as it is and alpha 0 turns it to 0.
            storage[i + c] = static_cast<std::uint8_t>((storage[i + c] * alpha + 127) / 255);
        }
    }
    return storage.data();
}

bool Texture2D::initWithImage(const Image& image, bool keepPixels)
{
    // Must outlive the upload, because the returned pointer may point into it.
    std::vector<std::uint8_t> storage;
    const std::uint8_t* pixels = premultipliedPixels(image, storage);
    if (!pixels) {
        logWarning("Texture2D: the image is empty");
        return false;
    }
    return initWithRGBA(pixels, image.getWidth(), image.getHeight(), true, keepPixels);
}

bool Texture2D::replaceWithImage(const Image& image)
{
    std::vector<std::uint8_t> storage;
    const std::uint8_t* pixels = premultipliedPixels(image, storage);
    return pixels && replacePixels(pixels, image.getWidth(), image.getHeight(), true);
}

bool Texture2D::initEmpty(int width, int height)
{
    if (width <= 0 || height <= 0) {
        logWarning("Texture2D: invalid texture size %dx%d", width, height);
        return false;
    }
    std::vector<std::uint8_t> clear(byteCount(width, height), 0);
    // Zeros can be made again at any time, so this flag stands in for a kept copy of the pixels.
    mBlank = true;
    return initWithRGBA(clear.data(), width, height, true, false);
}

Size Texture2D::getContentSize() const
{
    // At a scale factor of 2, a texture 512 pixels wide measures 256 points.
    float scale = Director::getInstance()->getContentScaleFactor();
    return Size(static_cast<float>(mWidth) / scale, static_cast<float>(mHeight) / scale);
}

void Texture2D::setTexParameters(const TextureParams& params)
{
    mParams = params;
    // Without a GPU object the settings are only remembered, and the next upload() applies them.
    if (mId) renderer().setTextureParams(mId, params);
}

bool Texture2D::reloadFromKeptPixels()
{
    if (!mKeptPixels.empty()) return upload(mKeptPixels.data());
    if (!mBlank) return false;
    std::vector<std::uint8_t> clear(byteCount(mWidth, mHeight), 0);
    return upload(clear.data());
}

bool Texture2D::replacePixels(const std::uint8_t* pixels, int width, int height, bool premultiplied)
{
    if (width <= 0 || height <= 0 || !pixels) return false;
    mWidth = width;
    mHeight = height;
    mPremultiplied = premultiplied;
    mBlank = false;
    // Refreshes a kept copy but does not start one: a texture that had none still has none
    // afterwards.
    if (!mKeptPixels.empty()) mKeptPixels.assign(pixels, pixels + byteCount(width, height));
    return upload(pixels);
}

} // namespace engine
