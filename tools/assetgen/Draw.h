#pragma once

#include "tools/assetgen/Palette.h"

#include <cairo.h>

#include <functional>

// Small drawing vocabulary shared by the generated pictures: the house style is a bold dark
// outline around flat fills with one shade (a rim along the bottom) and one highlight
// (a rim along the top, or a gloss spot).
namespace assetgen::draw {

using palette::Rgb;
using PathFn = std::function<void(cairo_t*)>;

void setColor(cairo_t* cr, const Rgb& c, double alpha = 1.0);
Rgb mix(const Rgb& a, const Rgb& b, double t);
Rgb darker(const Rgb& c, double amount = 0.22);
Rgb lighter(const Rgb& c, double amount = 0.35);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A star with `points` tips, the first pointing up.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points);

// Flat fill with a shade rim `shadeDepth` deep along the bottom and a light rim `lightDepth`
// deep along the top, then the outline (width from the palette unless given).
void paintShaded(cairo_t* cr, const PathFn& path, const Rgb& base, const Rgb& shade, const Rgb& light,
                 double shadeDepth, double lightDepth, double outline = palette::kOutlineWidth);
// For shapes made of overlapping pieces (clouds, crowns, bushes): the outline goes first,
// twice as wide, and the fill covers its inner half, so only the outer silhouette is outlined.
void paintShadedMerged(cairo_t* cr, const PathFn& path, const Rgb& base, const Rgb& shade, const Rgb& light,
                       double shadeDepth, double lightDepth, double outline = palette::kOutlineWidth,
                       const Rgb& outlineColor = palette::kOutline);
// The same with shade and light derived from the base colour.
void paintShaded(cairo_t* cr, const PathFn& path, const Rgb& base, double shadeDepth, double lightDepth,
                 double outline = palette::kOutlineWidth);
// Flat fill and outline only.
void paintFlat(cairo_t* cr, const PathFn& path, const Rgb& fill, double outline = palette::kOutlineWidth);
void strokeOutline(cairo_t* cr, const PathFn& path, double width = palette::kOutlineWidth);
// A soft white gloss ellipse (for round buttons and coins), clipped to nothing.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.45);

// Vertical linear gradient fill of the current path between two colours (top to bottom).
void fillVerticalGradient(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom,
                          double alpha = 1.0);

} // namespace assetgen::draw

namespace assetgen::draw {

// Box-blurs an ARGB32 image surface in place (three passes approximate a Gaussian).
void blurSurface(cairo_surface_t* surface, int radius);

} // namespace assetgen::draw
