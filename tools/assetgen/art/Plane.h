#pragma once

#include "tools/assetgen/art/Drawing.h"

namespace assetgen::art {

// The farmer's biplane in its 200 x 120 frame, flying right; phase turns the propeller.
void drawPlane(cairo_t* cr, double phase);
void addPlaneArt(FrameArtList& out);

} // namespace assetgen::art
