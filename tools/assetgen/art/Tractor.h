#pragma once

// Parts of the farmer's red tractor, in the drive frame's coordinates.

#include "tools/assetgen/art/Farmer.h"

namespace assetgen::art {

// A tractor wheel: lugged tyre, yellow rim, red hub with bolts, turned by `turn` radians.
void drawWheel(cairo_t* cr, Pt centre, double radius, double turn, int lugs, int bolts);
// The vertical exhaust stack from `bottom` up to `top`, its rain cap lifted by flap (0..1).
void drawExhaust(cairo_t* cr, double x, double top, double bottom, double flap);
// Everything behind the farmer (rear wheel, mudguard, seat, stack, chassis) and in front of him
// (hood, steering wheel, front wheel).
void drawTractorRear(cairo_t* cr, const TractorPose& pose);
void drawTractorFront(cairo_t* cr, const TractorPose& pose);

} // namespace assetgen::art
