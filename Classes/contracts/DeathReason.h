#pragma once

// Why the cow died; the cow passes it on to the run (GameInterface::beforeDeathAnimation).
enum DeathReason {
    eDeathByCrash = 0,    // the flappy cow hit the ground or anything
    eDeathByFarmer = 1,   // stabbed with no antibiotic left
    eDeathByWindmill = 2, // hit by a windmill blade
    eDeathByObstacle = 3, // ran into an obstacle, or got up under one
};
