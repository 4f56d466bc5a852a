/*
 * Turns encoded bytes, files or raw RGBA into an in-memory picture, and writes one back as PNG.
 * Loading a file reads its bytes and passes them to initWithImageData, which picks a decoder by
 * content and takes over its result only on success. Each init method clears the image first, so a
 * failed load leaves it empty rather than showing the previous picture. The premultiplied flag
 * travels with the pixels and decides whether premultiplyAlpha and saveToPNG convert them.
 */
#include "engine/render/Image.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/JpegDecoder.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/PvrCczCodec.h"

#include <cstring>
#include <utility>

namespace engine {

namespace {

const char* formatName(Image::Format format)
{
    switch (format) {
    case Image::Format::ePng:
        return "PNG";
    case Image::Format::eJpeg:
        return "JPEG";
    case Image::Format::ePvr:
        return "PVR";
    case Image::Format::eCcz:
        return "CCZ";
    default:
        return "unknown";
    }
}

// Rounded c * a / 255 without a division.
inline unsigned char multiplyByAlpha(unsigned c, unsigned a)
{
    // For c = 200 and a = 128, t is 25728; adding t >> 8 (100) gives 25828, and shifting by 8
    // gives 100, the rounded value of 100.39.
    unsigned t = c * a + 128;
    return static_cast<unsigned char>((t + (t >> 8)) >> 8);
}

} // namespace

Image* Image::createWithImageFile(const std::string& path, const ImageLimits& limits)
{
    auto* image = new Image();
    if (image->initWithImageFile(path, limits)) {
        image->autorelease();
        return image;
    }
    // Not yet autoreleased at this point, so it is deleted directly.
    delete image;
    return nullptr;
}

Image* Image::createWithImageData(const unsigned char* data, std::size_t length, const ImageLimits& limits)
{
    auto* image = new Image();
    if (image->initWithImageData(data, length, limits)) {
        image->autorelease();
        return image;
    }
    delete image;
    return nullptr;
}

bool Image::initWithImageFile(const std::string& path, const ImageLimits& limits)
{
    clear();
    std::vector<unsigned char> bytes;
    if (!FileUtils::getInstance().readFile(path, bytes, limits.maxBytes)) {
        logWarning("Image: cannot load %s", path.c_str());
        return false;
    }
    if (initWithImageData(bytes.data(), bytes.size(), limits)) return true;
    // initWithImageData has already logged the reason; this adds which file it was.
    logWarning("Image: cannot decode %s", path.c_str());
    return false;
}

Image::Format Image::detectFormat(const unsigned char* data, std::size_t length)
{
    // Checked before the probes, because isJpegData reads the bytes once the length allows it.
    if (!data) return Format::eUnknown;
    if (isPngData(data, length)) return Format::ePng;
    if (isJpegData(data, length)) return Format::eJpeg;
    if (isCczData(data, length)) return Format::eCcz;
    if (isPvrData(data, length)) return Format::ePvr;
    return Format::eUnknown;
}

bool Image::initWithImageData(const unsigned char* data, std::size_t length, const ImageLimits& limits)
{
    clear();
    if (!data || length == 0) {
        logWarning("Image: no data");
        return false;
    }
    if (length > limits.maxBytes) {
        logWarning("Image: %zu bytes is over the limit of %zu", length, limits.maxBytes);
        return false;
    }
    Format format = detectFormat(data, length);
    // Decoding goes into a local, so the members stay cleared unless the decoder succeeds.
    DecodedImage decoded;
    std::string error;
    bool ok = false;
    switch (format) {
    case Format::ePng:
        ok = decodePng(data, length, limits, decoded, error);
        break;
    case Format::eJpeg:
        ok = decodeJpeg(data, length, limits, decoded, error);
        break;
    case Format::eCcz:
        ok = decodeCcz(data, length, limits, decoded, error);
        break;
    case Format::ePvr:
        ok = decodePvr(data, length, limits, decoded, error);
        break;
    case Format::eUnknown:
        error = "unknown image format";
        break;
    }
    if (!ok) {
        logWarning("Image: %s image rejected: %s", formatName(format), error.c_str());
        return false;
    }
    mWidth = decoded.width;
    mHeight = decoded.height;
    mPremultipliedAlpha = decoded.premultipliedAlpha;
    mPixels = std::move(decoded.pixels);
    mFormat = format;
    return true;
}

bool Image::initWithRawData(const unsigned char* rgba, int width, int height, bool premultipliedAlpha)
{
    clear();
    if (!rgba || width <= 0 || height <= 0) {
        logWarning("Image: bad raw data (%dx%d)", width, height);
        return false;
    }
    // The caller must supply width * height * 4 bytes, and not from this image's own buffer, which
    // clear() has just released. The factors are widened first so the product is not computed in
    // int. mFormat stays eUnknown.
    mPixels.assign(rgba, rgba + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    mWidth = width;
    mHeight = height;
    mPremultipliedAlpha = premultipliedAlpha;
    return true;
}

bool Image::hasTransparency() const
{
    // Alpha is the fourth byte of each pixel. An empty image reports false.
    for (std::size_t i = 3; i < mPixels.size(); i += 4) {
        if (mPixels[i] != 255) return true;
    }
    return false;
}

void Image::premultiplyAlpha()
{
    // Multiplying twice would darken translucent pixels, so the flag makes repeated calls
    // harmless.
    if (mPremultipliedAlpha) return;
    unsigned char* p = mPixels.data();
    unsigned char* end = p + mPixels.size();
    for (; p < end; p += 4) {
        unsigned a = p[3];
        if (a == 255) continue;
        p[0] = multiplyByAlpha(p[0], a);
        p[1] = multiplyByAlpha(p[1], a);
        p[2] = multiplyByAlpha(p[2], a);
    }
    mPremultipliedAlpha = true;
}

bool Image::saveToPNG(const std::string& path) const
{
    if (mPixels.empty()) {
        logWarning("Image: nothing to save to %s", path.c_str());
        return false;
    }
    const unsigned char* rows = mPixels.data();
    PixelBuffer straight;
    if (mPremultipliedAlpha) {
        straight = mPixels;
        for (std::size_t i = 0; i < straight.size(); i += 4) {
            unsigned a = straight[i + 3];
            if (a == 255) continue;
            for (int c = 0; c < 3; ++c) {
                // Undoes the multiplication with rounding: colour 100 at alpha 128 gives (25500 +
                // 64) / 128 = 199. Alpha 0 has no colour to recover and yields 0. Colour above
                // alpha, possible in raw data, would pass 255 and is capped: 200 at alpha 100
                // gives 510, stored as 255.
                unsigned v = a == 0 ? 0 : (straight[i + c] * 255u + a / 2) / a;
                straight[i + c] = static_cast<unsigned char>(v > 255 ? 255 : v);
            }
        }
        rows = straight.data();
    }
    std::vector<unsigned char> png;
    std::string error;
    if (!encodePng(rows, mWidth, mHeight, png, error)) {
        logError("Image: cannot encode %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return FileUtils::getInstance().writeDataToFile(png.data(), png.size(), path);
}

void Image::clear()
{
    mWidth = 0;
    mHeight = 0;
    mPremultipliedAlpha = false;
    mFormat = Format::eUnknown;
    // Swapping with an empty buffer gives the memory back; mPixels.clear() would keep the
    // capacity.
    PixelBuffer().swap(mPixels);
}

} // namespace engine
