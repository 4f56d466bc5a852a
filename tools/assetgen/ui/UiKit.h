#pragma once

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/FrameArt.h"
#include "tools/assetgen/TextPainter.h"

#include <functional>
#include <string>

// Building blocks of the interface pictures: buttons, plates, coins and icon glyphs.
namespace assetgen::ui {

using palette::Rgb;
using DrawFn = std::function<void(cairo_t* cr, double w, double h)>;

FrameArt makeFrame(const std::string& name, int width, int height, DrawFn draw);
// `draw` shrunk by `scale` about the frame's centre, for drawings that reach past their canvas.
DrawFn shrunk(DrawFn draw, double scale);

// White caption with the dark outline, for buttons and plates.
TextStyle captionStyle(double outline = 5);
// Green title lettering with the dark outline.
TextStyle greenStyle(double outline = 5);

// A rounded button body: a darker lip along the bottom, a light rim along the top, a gloss band
// and the outline. The rectangle is the whole button, lip included.
void buttonBody(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgb& base);
// A button filling the frame with a centred caption.
void textButton(cairo_t* cr, double w, double h, const Rgb& base, const std::string& text, double size);
// A round button body centred on (cx, cy).
void roundButton(cairo_t* cr, double cx, double cy, double r, const Rgb& base);
// A cream plate with the brown border (panels, signs).
void plate(cairo_t* cr, double x, double y, double w, double h, double radius, double border = 7);

// A gold coin of radius r with its rim, a star in the middle and a gloss.
void coin(cairo_t* cr, double cx, double cy, double r);
// A coin seen from the side (for stacks): an ellipse of half-width r with thickness t.
void coinEdge(cairo_t* cr, double cx, double cy, double r, double t);

// Glyph paths (filled white with an outline by `paintGlyph`).
void arrowPath(cairo_t* cr, double cx, double cy, double size, double angleDegrees); // 0 = pointing up
void crossPath(cairo_t* cr, double cx, double cy, double size, double thickness);
void checkPath(cairo_t* cr, double cx, double cy, double size);
void plusPath(cairo_t* cr, double cx, double cy, double size, double thickness);
void gearPath(cairo_t* cr, double cx, double cy, double r);
void musicNotePath(cairo_t* cr, double cx, double cy, double size);
void speakerPath(cairo_t* cr, double cx, double cy, double size);
void trophyPath(cairo_t* cr, double cx, double cy, double size);
void playTrianglePath(cairo_t* cr, double cx, double cy, double size);
void paintGlyph(cairo_t* cr, const draw::PathFn& path, const Rgb& fill = palette::kWhite, double outline = 4.5);

} // namespace assetgen::ui
