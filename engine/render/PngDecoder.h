#pragma once

#include "engine/render/ImageLimits.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

bool isPngData(const unsigned char* data, std::size_t length);

// Any PNG colour type and bit depth becomes straight-alpha RGBA8888.
bool decodePng(const unsigned char* data, std::size_t length, const ImageLimits& limits, DecodedImage& out,
               std::string& error);

// Encodes straight-alpha RGBA8888 rows (top row first) as a PNG file image.
bool encodePng(const unsigned char* rgba, int width, int height, std::vector<unsigned char>& out,
               std::string& error);

} // namespace engine
