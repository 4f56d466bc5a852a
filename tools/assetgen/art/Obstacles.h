#pragma once

// The run's world items.

#include "tools/assetgen/art/Drawing.h"

namespace assetgen::art {

void addObstacleArt(FrameArtList& out);   // box, wood, hay, stone and their parts
void addCageAndJumperArt(FrameArtList& out);
void addShelterArt(FrameArtList& out);
void addLifterArt(FrameArtList& out);     // plank, chain link, chain post
void addWindmillArt(FrameArtList& out);
void addPickupArt(FrameArtList& out);     // coins, gift box
void addEffectArt(FrameArtList& out);     // shadow, particle sprites, blast, shine, star, warning, cloud

} // namespace assetgen::art
