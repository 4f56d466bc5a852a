#pragma once

// The farmer: the man himself (sitting, with his pitchfork), his red tractor, and the small
// biplane he chases the flying cow with.

#include "tools/assetgen/art/Drawing.h"

namespace assetgen::art {

struct FarmerPose {
    Pt seat{92, 150};        // where he sits (bottom of the torso)
    double lean = 0;         // radians, positive leans forward (to +x)
    double bounce = 0;       // extra vertical offset of the upper body
    double headTilt = 0;
    Pt nearHand{136, 132};   // hand on the pitchfork
    Pt farHand{160, 138};    // hand on the wheel or the fork
    bool farHandOnFork = false;
    Pt forkButt{118, 196};   // the pitchfork's shaft end
    Pt forkTip{178, 22};     // the tines' points
    double mouthOpen = 0.5;  // 0 closed grin .. 1 shouting
    double anger = 0.6;      // brows
    Pt look{0.6, 0.1};
    double hatLift = 0;      // the hat hops a little on bumps
    bool showLegs = true;
};

struct TractorPose {
    double bounce = 0;       // body offset (positive moves down)
    double wheelTurn = 0;    // radians
    double stackFlap = 0;    // 0 closed .. 1 open rain cap on the exhaust
};

// Draws the driving scene in the 300 x 270 drive frame's coordinates (ground at the bottom).
void drawFarmerOnTractor(cairo_t* cr, const FarmerPose& farmer, const TractorPose& tractor);

// The farmer alone: upper body, head and hat, arms to the given hands, and the pitchfork.
// `drawFork` can be skipped to draw the fork later, over other parts.
void drawFarmerBody(cairo_t* cr, const FarmerPose& pose);
void drawFarmerHead(cairo_t* cr, const FarmerPose& pose);
void drawPitchfork(cairo_t* cr, Pt butt, Pt tip);
void drawFarmerArm(cairo_t* cr, Pt shoulder, Pt hand, double bend, bool far);

void addFarmerArt(FrameArtList& out);
void addFarmerSplashArt(FrameArtList& out);

} // namespace assetgen::art
