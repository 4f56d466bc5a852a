/*
 * Maps a power-up to its icon and its stored good, and turns upgrade levels into effect lengths;
 * the results depend on the arguments alone, and levels are not clamped here.
 */
#include "Classes/run/GamePowerUp.h"

const char* powerUpToFrameName(GamePowerUp powerUp)
{
    switch (powerUp) {
    case ePowerUpNipples:
        return "nipples.png";
    case ePowerUpBomb:
        return "bomb.png";
    case ePowerUpMagnet:
        return "magnet.png";
    case ePowerUpShield:
        return "shield.png";
    case ePowerUpBull:
        return "bull.png";
    case ePowerUpAntibiotics:
        return "capsule.png";
    case ePowerUpSaveMe:
        return "star.png";
    default:
        return "boost.png";
    }
}

VirtualGoodItem virtualGoodFromPowerUp(GamePowerUp powerUp)
{
    switch (powerUp) {
    case ePowerUpNipples:
        return eItemNipples;
    case ePowerUpBomb:
        return eItemBomb;
    case ePowerUpMagnet:
        return eItemMagnet;
    case ePowerUpShield:
        return eItemShield;
    case ePowerUpBull:
        return eItemBull;
    case ePowerUpAntibiotics:
        return eItemAntibiotics;
    case ePowerUpSaveMe:
        return eItemSaveMe;
    default:
        return eItemBoost;
    }
}

namespace PowerUpTimes {

namespace {

// The cast comes before the division, so level 3 gives 0.3 and not an integer 0.
float fraction(int level)
{
    return static_cast<float>(level) / 10.f;
}

} // namespace

float boost(int level)
{
    return 5.f + fraction(level) * 20.f;
}

float magnet(int level)
{
    return static_cast<float>(level) * 30.f / 10.f + 5.f;
}

float shield(int level)
{
    return 5.f + fraction(level) * 30.f;
}

float bombClearance(int level)
{
    return 200.f + fraction(level) * 2300.f;
}

// Takes 0.7 of the plain travel time: level 5 clears 1350 px, which at speed 900 gives 945 / 900 =
// 1.05 s. The test also keeps a zero speed out of the division.
float bomb(float clearance, float speed)
{
    if (clearance > 0.f && speed > 0.f) return clearance * 0.7f / speed;
    return 5.f;
}

} // namespace PowerUpTimes
