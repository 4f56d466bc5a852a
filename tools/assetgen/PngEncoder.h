#pragma once

#include "tools/assetgen/BinaryFiles.h"

namespace assetgen {

// A minimal, deterministic PNG encoder: 8-bit RGBA, no ancillary chunks (no time stamps),
// Paeth filter on every row, zlib at a fixed level.
Bytes encodePng(const uint8_t* rgba, int width, int height);

} // namespace assetgen
