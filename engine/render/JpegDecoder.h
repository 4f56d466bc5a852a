#pragma once

#include "engine/render/ImageLimits.h"

#include <cstddef>
#include <string>

namespace engine {

bool isJpegData(const unsigned char* data, std::size_t length);

// Baseline and progressive JPEG (grey, YCbCr or RGB) become opaque RGBA8888.
// A progressive file with more scans than limits.maxProgressiveScans is refused while it
// is read, as is a file that ends before its last scan.
bool decodeJpeg(const unsigned char* data, std::size_t length, const ImageLimits& limits, DecodedImage& out,
                std::string& error);

} // namespace engine
