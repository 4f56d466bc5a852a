#pragma once

// Leg rigs shared by the four-legged characters: where a foot is at a point of a run cycle, and
// how a two-bone leg with a hoof or paw is drawn between a hip and that foot.

#include "tools/assetgen/art/Drawing.h"

namespace assetgen::art {

// A foot's place in a run cycle. The foot is on the ground for the first `duty` of its cycle and
// slides back by `stride` during that time (so it keeps pace with the ground when stride equals
// duty x frames x ground-pixels-per-frame), then swings forward through the air, lifted by `lift`.
// Returns the offset from the foot's neutral point (x to the right, y down; y <= 0).
Pt gaitFoot(double phase, double offset, double duty, double stride, double lift);

struct LegStyle {
    double upper = 20;   // hip to knee
    double lower = 20;   // knee to ankle
    double width = 12;   // limb thickness at the hip
    double footWidth = 13;
    double footHeight = 8;
    Rgb fill{0.98, 0.98, 0.96};
    Rgb foot{0.30, 0.27, 0.30};
    bool hoof = true;        // hoof (flat bottom, cleft) or round paw
    double taper = 0.78;     // lower limb width relative to the upper one
};

// Draws one leg: hip to foot (the ankle point; the hoof hangs below it, its sole at foot.y +
// footHeight when flat). bend +1 puts the knee forward, -1 back. footTilt rotates the hoof
// (radians, positive = toe down) for swinging legs.
void drawLeg(cairo_t* cr, Pt hip, Pt foot, double bend, const LegStyle& style, double footTilt = 0);

// Tilt for a hoof in the swing phase: toes point down while the foot is off the ground.
double swingTilt(double liftAmount, double maxLift, double direction = 1.0);

} // namespace assetgen::art
