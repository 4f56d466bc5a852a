#pragma once

#include "tools/assetgen/FrameArt.h"

#include <set>
#include <string>

namespace assetgen {

// Pictures for required names that nobody else drew: a proper drawing where this generator
// has one, otherwise a plain labelled stand-in so that the game never misses a frame.
void addFillInArt(FrameArtList& out, const std::set<std::string>& present);

} // namespace assetgen
