/*
 * Holds pictures as tightly packed RGBA bytes and moves them to and from cairo surfaces, which
 * store the same premultiplied values as 32-bit words with padded rows. Trimming and edge
 * repetition work on the premultiplied bytes; division by alpha happens just in the copy made for
 * straight-alpha output.
 */
#include "tools/assetgen/Image.h"

#include <algorithm>

namespace assetgen {

Image::Image(int width, int height)
    : mWidth(width), mHeight(height), mPixels(static_cast<size_t>(width) * height * 4, 0)
{
}

Image Image::fromCairoSurface(cairo_surface_t* surface)
{
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        // Rows are found through the stride, which may be larger than width * 4.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t argb = row[x];
            uint8_t* p = image.pixelAt(x, y);
            // Shifting the word, not indexing its bytes, gives the same result on either byte
            // order: 0x80402010 becomes R 0x40, G 0x20, B 0x10, A 0x80.
            p[0] = static_cast<uint8_t>(argb >> 16);
            p[1] = static_cast<uint8_t>(argb >> 8);
            p[2] = static_cast<uint8_t>(argb);
            p[3] = static_cast<uint8_t>(argb >> 24);
        }
    }
    return image;
}

// The caller owns the returned surface and must release it with cairo_surface_destroy.
cairo_surface_t* Image::toCairoSurface() const
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, mWidth, mHeight);
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < mHeight; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < mWidth; ++x) {
            const uint8_t* p = pixelAt(x, y);
            row[x] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        }
    }
    // Tells cairo that the pixels were changed without its drawing calls, so it drops anything it
    // cached.
    cairo_surface_mark_dirty(surface);
    return surface;
}

PixelRect Image::opaqueBounds() const
{
    int minX = mWidth, minY = mHeight, maxX = -1, maxY = -1;
    for (int y = 0; y < mHeight; ++y) {
        for (int x = 0; x < mWidth; ++x) {
            if (pixelAt(x, y)[3] != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    // maxX is still -1, so no visible pixel was found. Matching the parity keeps the centre exact:
    // width 5 gives one pixel at x = 2, width 6 gives two starting at x = 2.
    if (maxX < 0) {
        const int w = std::min(mWidth, mWidth % 2 == 0 ? 2 : 1);
        const int h = std::min(mHeight, mHeight % 2 == 0 ? 2 : 1);
        return {(mWidth - w) / 2, (mHeight - h) / 2, w, h};
    }
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

void Image::blitExtruded(const Image& source, const PixelRect& from, int x, int y, int extrude)
{
    for (int dy = -extrude; dy < from.height + extrude; ++dy) {
        // Clamping repeats the border rows: with height 10 and extrude 2, dy runs from -2 to 11
        // and reads rows 0, 0, 0, 1 to 8, 9, 9, 9. With extrusion, `from` must not be empty, as
        // clamp needs low <= high.
        const int sy = from.y + std::clamp(dy, 0, from.height - 1);
        const int ty = y + dy;
        if (ty < 0 || ty >= mHeight) continue;
        for (int dx = -extrude; dx < from.width + extrude; ++dx) {
            const int sx = from.x + std::clamp(dx, 0, from.width - 1);
            const int tx = x + dx;
            if (tx < 0 || tx >= mWidth) continue;
            const uint8_t* s = source.pixelAt(sx, sy);
            std::copy(s, s + 4, pixelAt(tx, ty));
        }
    }
}

std::vector<uint8_t> Image::straightAlphaPixels() const
{
    std::vector<uint8_t> out(mPixels.size());
    for (size_t i = 0; i < mPixels.size(); i += 4) {
        const unsigned a = mPixels[i + 3];
        for (int c = 0; c < 3; ++c) {
            // Adding a / 2 rounds to nearest: colour 64 at alpha 128 gives 16384 / 128 = 128. The
            // cap handles a colour greater than its alpha, and alpha 0 skips the division.
            out[i + c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (mPixels[i + c] * 255u + a / 2) / a));
        }
        out[i + 3] = static_cast<uint8_t>(a);
    }
    return out;
}

} // namespace assetgen
