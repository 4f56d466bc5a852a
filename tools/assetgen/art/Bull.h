#pragma once

#include "tools/assetgen/art/Drawing.h"

namespace assetgen::art {

// The bull's head centred on its forehead (icon and run frames share it).
void drawBullHead(cairo_t* cr, double earFlap, double snort, bool icon);
void addBullArt(FrameArtList& out);

} // namespace assetgen::art
