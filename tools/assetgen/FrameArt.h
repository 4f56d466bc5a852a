#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// One picture to be packed into an atlas: a name as the game uses it ("coin_spin_01.png"),
// its size in design units (one unit is one pixel of the atlas), and the code that draws it.
// `draw` receives a cleared, transparent ARGB surface of exactly width x height, in cairo's
// y-down coordinates, and must be deterministic (no clocks, no unseeded randomness).
struct FrameArt {
    std::string name;
    int width = 0;
    int height = 0;
    std::function<void(cairo_t* cr, int width, int height)> draw;
};

using FrameArtList = std::vector<FrameArt>;

// Characters and animals (cow, farmer, plane, bull, the six farm animals, their animations).
void addCharacterArt(FrameArtList& out);
// World items (boxes, crates, hay, stones, planks, parts, cages, trampolines, shelter,
// windmill, lifter pieces, coins, gift, shadows, particles' sprites).
void addItemArt(FrameArtList& out);

} // namespace assetgen
