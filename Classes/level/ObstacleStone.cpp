/*
 * Places a stone and shapes its burst: a small random fragment count and one random size shared by
 * the whole burst.
 */
#include "Classes/level/ObstacleStone.h"

#include "Classes/kit/ParticleObstacleExplode.h"
#include "Classes/kit/SoundPlayer.h"

#include <cstdlib>

Stone* Stone::create(GameInterface* gameInterface, float x, float y)
{
    return createPlaced<Stone>(gameInterface, x, y, 10.f);
}

int Stone::getNumberOfExplodeParts() const
{
    return 3 + static_cast<int>(lrand48() % 2);
}

void Stone::updateParticleParams(ParticleObstacleExplode* particle)
{
    // Dividing by 2^31 scales the draw to 0 to 1, so a draw of 2^30 gives 170 + 45 = 215.
    const float size = 170.f + static_cast<float>(lrand48()) / 2147483648.f * 90.f;
    particle->startSize = size;
    particle->startSizeVar = 15.f;
    particle->endSize = size;
    particle->endSizeVar = 15.f;
}

void Stone::playHitDestroySound()
{
    SoundPlayer::sharedSoundPlayer()->playEffect("crash_wall.wav", 0.2f);
}
