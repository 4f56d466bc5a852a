/*
 * Refuses image sizes that are zero, too long on one side or too large in total, and words the
 * reason for the caller's log.
 */
#include "engine/render/ImageLimits.h"

#include <string>

namespace engine {

bool checkImageDimensions(std::uint64_t width, std::uint64_t height, const ImageLimits& limits,
                          std::string& error)
{
    std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width == 0 || height == 0) {
        error = "empty image (" + size + ")";
        return false;
    }
    if (width > limits.maxWidth || height > limits.maxHeight) {
        error = "image " + size + " is larger than the limit of " + std::to_string(limits.maxWidth) + "x" +
                std::to_string(limits.maxHeight);
        return false;
    }
    // Both sides are within 32-bit limits by now, so the 64-bit product cannot overflow.
    if (width * height > limits.maxPixels) {
        error = "image " + size + " has more than " + std::to_string(limits.maxPixels) + " pixels";
        return false;
    }
    return true;
}

} // namespace engine
