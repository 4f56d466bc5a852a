#pragma once

#include "tools/assetgen/BinaryFiles.h"
#include "tools/assetgen/Image.h"

namespace assetgen {

// A PVR v3 texture (RGBA8888, premultiplied alpha flag set, one surface, one mip level)
// wrapped in a "CCZ!" zlib container.
Bytes encodePvrV3(const Image& image);
Bytes encodePvrCcz(const Image& image);

} // namespace assetgen
