#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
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

// Leaves the bytes a resize adds uninitialised: a decoder writes every pixel it allocates, so
// clearing them first would only cost time.
template <class T> struct UninitialisedAllocator : std::allocator<T> {
    template <class U> struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <class U> UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
    template <class U> void construct(U* p) noexcept(std::is_nothrow_default_constructible<U>::value)
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args> void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using PixelBuffer = std::vector<unsigned char, UninitialisedAllocator<unsigned char>>;

// What every decoder produces: RGBA8888, top row first, rows packed.
struct DecodedImage {
    int width = 0;
    int height = 0;
    bool premultipliedAlpha = false;
    PixelBuffer pixels;
};

// Checks a decoder's dimensions against the limits (zero sizes are refused too);
// on failure describes why in `error`.
bool checkImageDimensions(std::uint64_t width, std::uint64_t height, const ImageLimits& limits,
                          std::string& error);

} // namespace engine
