// Fuzz target: every image format the engine decodes (PNG, JPEG, PVR, PVR in CCZ). A decoded
// image is within the limits with exactly its pixels; a refused one holds nothing.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!std::getenv("HOPLARK_FUZZ_LOG")) engine::setLogSink([](const char*) {}); // log lines only when asked
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Network-picture limits, a little tighter so that each run stays quick.
    engine::ImageLimits limits;
    limits.maxWidth = 1024;
    limits.maxHeight = 1024;
    limits.maxPixels = 1024 * 1024;
    engine::Image image;
    if (image.initWithImageData(data, size, limits)) {
        std::size_t expected = static_cast<std::size_t>(image.getWidth()) * image.getHeight() * 4;
        if (image.getWidth() <= 0 || image.getHeight() <= 0 || image.getDataLength() != expected)
            __builtin_trap();
        if (static_cast<std::uint32_t>(image.getWidth()) > limits.maxWidth ||
            static_cast<std::uint32_t>(image.getHeight()) > limits.maxHeight)
            __builtin_trap();
        image.premultiplyAlpha();
    } else if (image.getDataLength() != 0) {
        __builtin_trap();
    }
    return 0;
}
