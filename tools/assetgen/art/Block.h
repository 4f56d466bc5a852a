#pragma once

// The three-quarter block every stackable item is built on: a front face, a top face `depth`
// deep (the part other things stand on) and a narrow right side face.

#include "tools/assetgen/art/Drawing.h"

namespace assetgen::art {

struct BlockShape {
    double x = 3, y = 3;      // top-left of the bounding box
    double w = 100, h = 94;   // bounding box
    double depth = 18;        // top face depth
    double skew = 8;          // how far the back edge is shifted right (the side face's width)
    double corner = 3;        // corner rounding of the faces

    double frontLeft() const { return x; }
    double frontRight() const { return x + w - skew; }
    double frontTop() const { return y + depth; }
    double bottom() const { return y + h; }
};

struct BlockColours {
    Rgb front, frontShade, top, side;
};

void frontFacePath(cairo_t* cr, const BlockShape& b);
void topFacePath(cairo_t* cr, const BlockShape& b);
void sideFacePath(cairo_t* cr, const BlockShape& b);
void blockOutlinePath(cairo_t* cr, const BlockShape& b);

// Paints the faces, calls the decorators clipped to each face (any may be empty), then outlines
// the block and its inner edges.
void drawBlock(cairo_t* cr, const BlockShape& b, const BlockColours& c, const std::function<void()>& frontDecor,
               const std::function<void()>& topDecor, const std::function<void()>& sideDecor);

} // namespace assetgen::art
