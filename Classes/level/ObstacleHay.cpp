/*
 * Places a bale through the shared createPlaced steps; when it breaks, the fragment count is 13
 * plus a remainder of 0 to 2.
 */
#include "Classes/level/ObstacleHay.h"

#include "Classes/kit/SoundPlayer.h"

#include <cstdlib>

Hay* Hay::create(GameInterface* gameInterface, float x, float y)
{
    return createPlaced<Hay>(gameInterface, x, y, 10.f);
}

int Hay::getNumberOfExplodeParts() const
{
    return 13 + static_cast<int>(lrand48() % 3);
}

void Hay::playHitDestroySound()
{
    SoundPlayer::sharedSoundPlayer()->playEffect("crash_hay.wav", 0.2f);
}
