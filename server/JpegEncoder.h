#pragma once

#include "server/AvatarPainter.h"

#include <string>

namespace server {

// Baseline JPEG through libjpeg(-turbo).
class JpegEncoder {
public:
    // The JPEG bytes of `image` at `quality` (1 to 100); empty when libjpeg fails.
    static std::string encode(const RgbImage& image, int quality);
};

} // namespace server
