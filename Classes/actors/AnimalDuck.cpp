/*
 * Supplies the duck's quack and its 12 run frames, retimed by updateSpeed() before the loop
 * starts.
 */
#include "Classes/actors/AnimalDuck.h"

#include "Classes/kit/SoundPlayer.h"
#include "Classes/kit/Utils.h"

void Duck::playBreakoutSound()
{
    SoundPlayer::sharedSoundPlayer()->playEffect("duck.wav", 0.2f);
}

engine::Animation* Duck::getRunAnimation() const
{
    return Utils::getAnimation("duck_run_", 0, 12, 1.f, 0);
}
