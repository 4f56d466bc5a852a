#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A picture in RGBA8888 with premultiplied alpha, top row first.
class Image {
public:
    Image() = default;
    Image(int width, int height);

    // Copies a cairo ARGB32 surface (premultiplied, native-endian words) into RGBA bytes.
    static Image fromCairoSurface(cairo_surface_t* surface);

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    const std::vector<uint8_t>& pixels() const { return mPixels; }
    std::vector<uint8_t>& pixels() { return mPixels; }
    uint8_t* pixelAt(int x, int y) { return &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4]; }
    const uint8_t* pixelAt(int x, int y) const { return &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4]; }

    // The smallest rectangle holding every pixel with a non-zero alpha. A fully transparent
    // picture gives a rectangle of one pixel (or two, to keep the centre) at its middle.
    PixelRect opaqueBounds() const;

    // Copies `source` (region `from`) to (x, y) and repeats its outermost pixels `extrude`
    // times around it, so that filtering at the frame's edge never samples a neighbour.
    void blitExtruded(const Image& source, const PixelRect& from, int x, int y, int extrude);

    // Straight (non-premultiplied) RGBA copy, for PNG files that loaders read as straight alpha.
    std::vector<uint8_t> straightAlphaPixels() const;

    // A cairo surface holding a copy of this picture, for drawing over it.
    cairo_surface_t* toCairoSurface() const;

private:
    int mWidth = 0;
    int mHeight = 0;
    std::vector<uint8_t> mPixels;
};

} // namespace assetgen
