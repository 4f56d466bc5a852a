#pragma once

#include "tools/assetgen/FrameArt.h"

#include <string>

namespace assetgen {

// Drawings this generator keeps for names that the character and item art may leave out
// (icons that double as items, the avatar placeholder). True when `name` has one.
bool fillInDrawing(const std::string& name, FrameArt& out);

} // namespace assetgen
