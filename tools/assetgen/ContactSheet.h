#pragma once

#include "tools/assetgen/AtlasBuilder.h"

#include <string>

namespace assetgen {

// A review picture of a packed atlas: the texture over a checkerboard with each frame's
// rectangle outlined and named.
void writeContactSheet(const PackedAtlas& atlas, const std::string& path);

} // namespace assetgen
