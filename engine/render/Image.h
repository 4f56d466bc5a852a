#pragma once

#include "engine/base/Ref.h"
#include "engine/render/ImageLimits.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// A decoded picture in memory: RGBA8888, top row first, rows packed (width * 4 bytes).
// Reads PNG, JPEG, PVR v3 and PVR v3 inside ".ccz"; the format is told by the data's
// first bytes, not by the file name. Every failure logs one line and leaves the image
// empty; nothing the data says can make it allocate past its ImageLimits.
class Image : public Ref {
public:
    enum class Format { eUnknown, ePng, eJpeg, ePvr, eCcz };

    Image() = default;

    // Autoreleased, or null when decoding fails.
    static Image* createWithImageFile(const std::string& path,
                                      const ImageLimits& limits = ImageLimits::assets());
    static Image* createWithImageData(const unsigned char* data, std::size_t length,
                                      const ImageLimits& limits = ImageLimits());

    // The path goes through FileUtils (search paths apply).
    bool initWithImageFile(const std::string& path, const ImageLimits& limits = ImageLimits::assets());
    // For bytes that came from outside, the default limits are the safe ones.
    bool initWithImageData(const unsigned char* data, std::size_t length,
                           const ImageLimits& limits = ImageLimits());
    // Takes RGBA8888 pixels as they are (for render read-back and tests).
    bool initWithRawData(const unsigned char* rgba, int width, int height, bool premultipliedAlpha);

    static Format detectFormat(const unsigned char* data, std::size_t length);

    int getWidth() const { return mWidth; }
    int getHeight() const { return mHeight; }
    // Null while the image is empty.
    const unsigned char* getData() const { return mPixels.empty() ? nullptr : mPixels.data(); }
    std::size_t getDataLength() const { return mPixels.size(); }
    Format getFileFormat() const { return mFormat; }
    bool isPremultipliedAlpha() const { return mPremultipliedAlpha; }
    // False when every pixel is opaque.
    bool hasTransparency() const;

    // Multiplies colour by alpha in place (rounded); does nothing when already done.
    void premultiplyAlpha();

    // Writes a PNG (straight alpha, so premultiplied pixels are divided back) atomically
    // through FileUtils; a relative path lands in the writable folder.
    bool saveToPNG(const std::string& path) const;

private:
    void clear();

    int mWidth = 0;
    int mHeight = 0;
    bool mPremultipliedAlpha = false;
    Format mFormat = Format::eUnknown;
    PixelBuffer mPixels;
};

} // namespace engine
