#pragma once

#include "tools/assetgen/Image.h"

#include <string>
#include <vector>

namespace assetgen {

struct RenderedFrame {
    std::string name;
    Image image; // the whole source picture, premultiplied
};

struct PackedFrame {
    std::string name;
    PixelRect frame;       // where the trimmed picture sits in the atlas
    PixelRect sourceColor; // the trimmed rectangle within the source picture (y down)
    int sourceWidth = 0;
    int sourceHeight = 0;
    int offsetX = 0; // centre of the trimmed rectangle relative to the source's centre, y up
    int offsetY = 0;
};

struct PackedAtlas {
    std::string name;
    Image image;
    std::vector<PackedFrame> frames; // sorted by name
    double fill = 0;                 // share of the texture covered by frames and their padding
};

// Trims transparent borders, packs with MaxRects (1 px extruded border around each frame,
// so 2 px between neighbours) into the smallest power-of-two texture up to 2048 x 2048 that
// holds them all, and composes the texture. Throws std::runtime_error when nothing fits.
PackedAtlas packAtlas(const std::string& name, const std::vector<const RenderedFrame*>& frames);

// Estimated packed area (trimmed size plus padding) of a picture, used to spread frames.
long long packedAreaOf(const Image& image);

// The ".plist" property list describing a packed atlas, for the given texture file name.
std::string atlasPropertyList(const PackedAtlas& atlas, const std::string& textureFileName);

} // namespace assetgen
