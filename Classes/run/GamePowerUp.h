#pragma once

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
