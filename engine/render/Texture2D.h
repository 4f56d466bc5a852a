#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A texture on the renderer. It remembers where its pixels came from (a file, or a copy of
// the bytes for pictures made at run time) so that it can be uploaded again after the
// graphics context is lost. Sizes are known without a GPU.
class Texture2D : public Ref {
public:
    Texture2D() = default;
    ~Texture2D() override;

    // RGBA8888 pixels, top row first. `premultiplied` tells whether colour is already
    // multiplied by alpha (atlases are). `keepPixels` keeps a copy for reloading.
    bool initWithRGBA(const std::uint8_t* pixels, int width, int height, bool premultiplied, bool keepPixels);
    // An empty (transparent) texture, e.g. for render targets.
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
    void forgetGpuObject() { mId = 0; }
    // Uploads again from the kept pixels (when there are any); the texture cache reloads
    // file-backed textures itself.
    bool reloadFromKeptPixels();
    // Replaces the pixels (and the GPU texture) in place, e.g. after a reload from file.
    bool replacePixels(const std::uint8_t* pixels, int width, int height, bool premultiplied);

private:
    bool upload(const std::uint8_t* pixels);

    TextureId mId = 0;
    int mWidth = 0;
    int mHeight = 0;
    bool mPremultiplied = true;
    TextureParams mParams;
    std::string mSourcePath;
    std::vector<std::uint8_t> mKeptPixels;
};

} // namespace engine
