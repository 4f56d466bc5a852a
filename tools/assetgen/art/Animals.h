#pragma once

// The six farm animals (caged idle frames and run cycles), all 100 units tall with their feet on
// the bottom edge, facing right.

#include "tools/assetgen/art/Drawing.h"

namespace assetgen::art {

void addQuadrupedAnimalArt(FrameArtList& out); // calf, pig, sheep
void addBirdArt(FrameArtList& out);            // chicken, duck
void addNibbetArt(FrameArtList& out);          // the squirrel

} // namespace assetgen::art
