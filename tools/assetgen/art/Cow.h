#pragma once

// The hero cow: one parametric drawing and the poses of every cow animation.

#include "tools/assetgen/art/Drawing.h"

namespace assetgen::art {

enum class CowEyes { eOpen, eWide, eHappy, eCross, eSquint };
enum class CowMouth { eSmile, eOpen, eTongue, eO, eChew };

struct CowPose {
    Pt body{70, 72};        // torso centre in the 160 x 130 run frame
    double tilt = 0;        // body rotation, radians, positive turns the nose down
    double stretch = 1.0;   // body length
    double squash = 1.0;    // body height
    // Ankle points of the legs: 0 far back, 1 far front, 2 near back, 3 near front.
    Pt feet[4] = {{47, 122}, {103, 122}, {40, 122}, {97, 122}};
    double footTilt[4] = {0, 0, 0, 0};
    double legBend[4] = {-1, 1, -1, 1};
    Pt head{115, 31};       // skull centre
    double headTilt = 0;
    double headScale = 1.0;
    double earFlap = 0;     // -1 (down/back) .. 1 (up)
    double tailSwing = 0;   // radians
    double tailLift = 0;    // 0 hanging .. 1 streaming back
    CowEyes eyes = CowEyes::eOpen;
    double eyeOpen = 1.0;
    Pt look{0.55, 0.05};
    CowMouth mouth = CowMouth::eSmile;
    bool wings = false;
    double wingFlap = 0;    // radians, 0 = spread level
    double udderSwing = 0;  // sideways sway of the udder, units
    bool bell = true;
    bool horns = true;
    bool udder = true;
    Rgb patch = palette::kCowBlack;
};

// Draws the cow with the frame's coordinates (the picture of CowPose{} fills a 160 x 130 frame
// with the hooves' soles on the bottom edge).
void drawCow(cairo_t* cr, const CowPose& pose);

// The head alone, centred on (0, 0) before the caller's transform (used by the avatar too).
void drawCowHead(cairo_t* cr, const CowPose& pose);

// The gallop at `phase` of a loop of `frames` frames, with planted hooves keeping pace with a
// ground that moves `groundStep` units (in the 160 x 130 frame) per frame.
CowPose cowRunPose(double phase, int frames, double groundStep);

void addCowArt(FrameArtList& out);

} // namespace assetgen::art
