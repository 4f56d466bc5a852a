/*
 * Supplies the sheep's bleat and the 13 run frames that Animal::init() makes into a loop.
 */
#include "Classes/actors/AnimalSheep.h"

#include "Classes/kit/SoundPlayer.h"
#include "Classes/kit/Utils.h"

void Sheep::playBreakoutSound()
{
    SoundPlayer::sharedSoundPlayer()->playEffect("lamb.wav", 0.2f);
}

engine::Animation* Sheep::getRunAnimation() const
{
    return Utils::getAnimation("sheep_run_", 0, 13, 1.f, 0);
}
