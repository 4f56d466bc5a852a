// The farmer's run animations: driving, the pitchfork thrust.

#include "tools/assetgen/art/Farmer.h"

#include <algorithm>
#include <cmath>

namespace assetgen::art {

namespace {

constexpr int kDriveW = 300;
constexpr int kDriveH = 270;
// The thrust frames are 43 units wider on the right (shown 21.5 units right of the drive
// frames, so the tractor stays in place) to make room for the fork at full reach.
constexpr int kAttackW = kDriveW + 43;

TractorPose drivingTractor(double phase)
{
    TractorPose t;
    double w = 2 * kPi * phase;
    t.bounce = 1.4 * std::sin(2 * w);
    // 9 degrees per frame keeps the tyre in step with the ground at the run's speed; over the
    // ten frames that is a quarter turn, a whole number of lugs, so the loop is seamless.
    t.wheelTurn = phase * kPi / 2;
    t.stackFlap = 0.5 + 0.5 * std::sin(w * 2);
    return t;
}

FarmerPose drivingFarmer(double phase)
{
    double w = 2 * kPi * phase;
    FarmerPose f;
    f.bounce = 1.6 * std::sin(2 * w - 0.9);
    f.hatLift = 1.5 * std::max(0.0, std::sin(2 * w - 1.6));
    f.lean = deg(4) + deg(1.5) * std::sin(2 * w);
    f.headTilt = deg(2) * std::sin(2 * w - 0.4);
    f.mouthOpen = 0.35 + 0.25 * std::sin(w);
    f.anger = 0.7;
    f.nearHand = {134, 130 + f.bounce};
    f.farHand = {150, 120 + f.bounce};
    // The fork held upright, leaning forward, shaking a little as he drives.
    double shake = deg(2.5) * std::sin(2 * w + 0.5);
    Pt grip = f.nearHand;
    Pt up = rotated({0, -1}, deg(22) + shake);
    f.forkTip = grip + up * 118;
    f.forkButt = grip - up * 58;
    return f;
}

// Reach of the fork's sensor at the time of attack frame i (0.04 s per frame, 500 units/s out
// to 140 and back), which the picture follows.
double reachAt(int i)
{
    double t = 0.04 * i;
    double out = 500 * t;
    double back = 140 - 500 * (t - 0.28);
    return std::max(0.0, std::min(140.0, std::min(out, back)));
}

FarmerPose attackingFarmer(int i)
{
    FarmerPose f = drivingFarmer(0);
    double reach = reachAt(i);
    double k = reach / 140.0;
    f.lean = deg(4) + deg(14) * k;
    f.bounce = 0;
    f.hatLift = 3 * k;
    f.mouthOpen = 0.6 + 0.4 * k;
    f.anger = 1.0;
    f.look = {0.9, 0.3};
    // The fork is lowered to the level of the thrust (frame y 155) on the first frame and
    // raised again on the last two; between them it is horizontal and slides forward.
    double forkY = 155;
    double tipX = 200 + reach;
    Pt tip{tipX, forkY};
    Pt butt{tipX - 176, forkY + 6};
    double raise = 0;
    if (i == 0)
        raise = 0.55;
    else if (i >= 11)
        raise = i == 11 ? 0.35 : 0.7;
    if (raise > 0) {
        Pt grip{134, 140};
        Pt dir = rotated({1, 0}, -deg(70) * raise);
        tip = grip + dir * 118;
        butt = grip - dir * 58;
    }
    f.forkTip = tip;
    f.forkButt = butt;
    // Hands on the shaft, the near one forward; both follow the thrust within arm's reach.
    Pt d = tip - butt;
    double len = std::sqrt(d.x * d.x + d.y * d.y);
    Pt u = d * (1.0 / len);
    // The near hand slides along the shaft as far as the arm reaches from the leaning shoulder.
    Pt seat = f.seat + Pt{0, f.bounce};
    Pt nearShoulder = seat + rotated({2, -54}, f.lean);
    Pt farShoulder = seat + rotated({14, -56}, f.lean);
    auto within = [&](Pt shoulder, double wanted, double reachMax) {
        double a = wanted;
        while (a > 10) {
            Pt h = butt + u * a;
            Pt dd = h - shoulder;
            if (std::sqrt(dd.x * dd.x + dd.y * dd.y) <= reachMax)
                break;
            a -= 1;
        }
        return a;
    };
    double along = within(nearShoulder, std::min(len - 52, 70 + reach * 0.45), 64);
    f.nearHand = butt + u * along;
    f.farHand = butt + u * within(farShoulder, along - 30, 64);
    f.farHandOnFork = true;
    return f;
}

} // namespace

void addFarmerArt(FrameArtList& out)
{
    addAnimation(out, "farmer_drive_", 10, kDriveW, kDriveH, [](cairo_t* cr, double phase, int) {
        drawFarmerOnTractor(cr, drivingFarmer(phase), drivingTractor(phase));
    });
    addAnimation(out, "farmer_attack_", 13, kAttackW, kDriveH, [](cairo_t* cr, double, int i) {
        drawFarmerOnTractor(cr, attackingFarmer(i), drivingTractor(i / 13.0));
    });
}

} // namespace assetgen::art
