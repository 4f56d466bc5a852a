#pragma once

#include "Classes/progress/VirtualGoodItem.h"

// The power-ups of a run, as the HUD's power-up button and the store offers know them.
enum GamePowerUp {
    ePowerUpNone = 0,
    ePowerUpBoost = 1,
    ePowerUpNipples = 2, // udder power
    ePowerUpBomb = 3,
    ePowerUpMagnet = 4,
    ePowerUpShield = 5,
    ePowerUpBull = 6,
    ePowerUpAntibiotics = 7,
    ePowerUpSaveMe = 8,
};

// The icon of a power-up's button; "boost.png" for anything else.
const char* powerUpToFrameName(GamePowerUp powerUp);
// The stored goods a use takes one from; eItemBoost for anything outside 1 to 8.
VirtualGoodItem virtualGoodFromPowerUp(GamePowerUp powerUp);

// How long each effect lasts, from the level of its upgrade (0 to 10) read when it starts.
// Every level lengthens the effect: the level counts as a fraction of 10.
namespace PowerUpTimes {

constexpr float kBoostSlowDown = 3.f;
constexpr float kBullRide = 20.f;
constexpr float kSquirtRing = 2.5f;

// 5 s at level 0 to 25 s at level 10, then 3 s of slowing down.
float boost(int level);
// 5 s to 35 s.
float magnet(int level);
float shield(int level);
// The clear stretch a bomb leaves ahead: 200 px to 2500 px.
float bombClearance(int level);
// The time the run takes to cover that stretch at `speed` (5 s without either).
float bomb(float clearance, float speed);

} // namespace PowerUpTimes
