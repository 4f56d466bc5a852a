/*
 * Places a box through the shared createPlaced steps and gives its break a random fragment count
 * and a crash sound.
 */
#include "Classes/level/ObstacleBox.h"

#include "Classes/kit/SoundPlayer.h"

#include <cstdlib>

Box* Box::create(GameInterface* gameInterface, float x, float y)
{
    return createPlaced<Box>(gameInterface, x, y, 10.f);
}

int Box::getNumberOfExplodeParts() const
{
    return 6 + static_cast<int>(lrand48() % 4);
}

void Box::playHitDestroySound()
{
    SoundPlayer::sharedSoundPlayer()->playEffect("crash_wood.wav", 0.2f);
}
