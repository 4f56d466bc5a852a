#pragma once

#include "Classes/run/GamePowerUp.h"

#include <functional>

// Which power-up the HUD's single button shows, when the run chooses by itself: mostly one the
// player owns, the bomb when many obstacles are alive and the magnet when many coins are,
// now and then any of the five (even one not owned, which then leads to the store offer).
// The udder power is never chosen here: the farmer coming near puts it forward.
class PowerUpChooser {
public:
    // What the choice looks at.
    struct Situation {
        // The stored count of each power-up, by its value.
        std::function<int(GamePowerUp)> owned;
        int obstacles = 0;
        int coins = 0;
        GamePowerUp current = ePowerUpNone;
    };
    // A non-negative random number, lrand48 in the run.
    using Random = std::function<long()>;

    static GamePowerUp choose(const Situation& situation, const Random& random);
    // The toggle's cycle: boost, udder power, bomb, magnet, shield, bull, boost again; from
    // anything else (none) the bull.
    static GamePowerUp nextInCycle(GamePowerUp powerUp);

private:
    static GamePowerUp fallback(const Situation& situation, const Random& random);
};
