#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Image;

// A texture on the renderer. It remembers where its pixels came from (a file, a copy of the
// bytes for pictures made at run time, or nothing for textures drawn into) so that it can be
// uploaded again after the graphics context is lost. Sizes are known without a GPU.
// Every live texture is listed (liveTextures) so that all of them can be reloaded. Textures are
// made and released on the main thread only (workers hand decoded images over).
class Texture2D : public Ref {
public:
    Texture2D();
    ~Texture2D() override;

    // RGBA8888 pixels, top row first. `premultiplied` tells whether colour is already
    // multiplied by alpha (atlases are). `keepPixels` keeps a copy for reloading.
    bool initWithRGBA(const std::uint8_t* pixels, int width, int height, bool premultiplied, bool keepPixels);
    // A decoded picture. Straight-alpha pictures are premultiplied on upload, so every texture
    // made from an image has premultiplied alpha.
    bool initWithImage(const Image& image, bool keepPixels);
    // An empty (transparent) texture, e.g. for render targets; reloads as transparent.
    bool initEmpty(int width, int height);

    TextureId getId() const { return mId; }
    int getPixelsWide() const { return mWidth; }
    int getPixelsHigh() const { return mHeight; }
    // Size in points (pixels divided by the content scale factor).
    Size getContentSize() const;
    bool hasPremultipliedAlpha() const { return mPremultiplied; }

    void setTexParameters(const TextureParams& params);
    const TextureParams& getTexParameters() const { return mParams; }
    void setAntiAliasTexParameters() { setTexParameters({TextureFilter::Linear, mParams.wrap}); }
    void setAliasTexParameters() { setTexParameters({TextureFilter::Nearest, mParams.wrap}); }

    // Where the pixels came from, for reloading: a file path (set by the texture cache).
    void setSourcePath(const std::string& path) { mSourcePath = path; }
    const std::string& getSourcePath() const { return mSourcePath; }
    // After the graphics context was lost: the old GPU name is gone, do not delete it.
    void forgetGpuObject()
    {
        mId = 0;
        ++mContextLosses;
    }
    // How many times the GPU object was forgotten: objects made for the texture in an older
    // context (render targets) are gone when this has changed.
    unsigned int getContextLossCount() const { return mContextLosses; }
    // Uploads again from the kept pixels, or blank pixels for an empty texture; false when
    // the texture has neither (file-backed textures are reloaded by the texture cache).
    bool reloadFromKeptPixels();
    // Replaces the pixels (and the GPU texture) in place, e.g. after a reload from file.
    bool replacePixels(const std::uint8_t* pixels, int width, int height, bool premultiplied);
    // The same from a decoded picture, premultiplied like initWithImage.
    bool replaceWithImage(const Image& image);

    // PVR files whose header does not say so are still taken as premultiplied (atlas tools
    // premultiply without always setting the flag). Off by default.
    static void setPvrImagesHavePremultipliedAlpha(bool premultiplied);
    static bool isPvrImagesHavePremultipliedAlpha();

    // Every texture alive in the process, in order of creation.
    static const std::vector<Texture2D*>& liveTextures();

private:
    bool upload(const std::uint8_t* pixels);
    static const std::uint8_t* premultipliedPixels(const Image& image, std::vector<std::uint8_t>& storage);

    TextureId mId = 0;
    int mWidth = 0;
    int mHeight = 0;
    bool mPremultiplied = true;
    bool mBlank = false;
    unsigned int mContextLosses = 0;
    TextureParams mParams;
    std::string mSourcePath;
    std::vector<std::uint8_t> mKeptPixels;
};

} // namespace engine
