/*
 * Places a crate through the shared createPlaced steps; its break picks 7 plus 0 to 2 fragments
 * and plays a crash sound.
 */
#include "Classes/level/ObstacleWood.h"

#include "Classes/kit/SoundPlayer.h"

#include <cstdlib>

Wood* Wood::create(GameInterface* gameInterface, float x, float y)
{
    return createPlaced<Wood>(gameInterface, x, y, 10.f);
}

int Wood::getNumberOfExplodeParts() const
{
    return 7 + static_cast<int>(lrand48() % 3);
}

void Wood::playHitDestroySound()
{
    SoundPlayer::sharedSoundPlayer()->playEffect("crash_wood.wav", 0.2f);
}
