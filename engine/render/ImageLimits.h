#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Bounds on what a decoder accepts. Everything is checked before the pixels are
// allocated, so a lying header cannot make the decoder allocate more than these allow.
// The defaults suit pictures that come from outside (downloads, caches);
// assets() suits the game's own atlases.
struct ImageLimits {
    std::size_t maxBytes = 8u * 1024u * 1024u; // encoded input
    std::uint32_t maxWidth = 4096;
    std::uint32_t maxHeight = 4096;
    std::uint64_t maxPixels = 4096ull * 4096ull;
    int maxProgressiveScans = 64; // JPEG scans; a progressive file normally has about ten

    static ImageLimits assets()
    {
        ImageLimits limits;
        limits.maxBytes = 64u * 1024u * 1024u;
        limits.maxWidth = 8192;
        limits.maxHeight = 8192;
        limits.maxPixels = 8192ull * 8192ull;
        limits.maxProgressiveScans = 256;
        return limits;
    }
};

// What every decoder produces: RGBA8888, top row first, rows packed.
struct DecodedImage {
    int width = 0;
    int height = 0;
    bool premultipliedAlpha = false;
    std::vector<unsigned char> pixels;
};

// Checks a decoder's dimensions against the limits (zero sizes are refused too);
// on failure describes why in `error`.
bool checkImageDimensions(std::uint64_t width, std::uint64_t height, const ImageLimits& limits,
                          std::string& error);

} // namespace engine
