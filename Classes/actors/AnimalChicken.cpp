/*
 * Supplies the chicken's rooster call and the 13 run frames that Animal::init() makes into a loop.
 */
#include "Classes/actors/AnimalChicken.h"

#include "Classes/kit/SoundPlayer.h"
#include "Classes/kit/Utils.h"

void Chicken::playBreakoutSound()
{
    SoundPlayer::sharedSoundPlayer()->playEffect("rooster.wav", 0.2f);
}

engine::Animation* Chicken::getRunAnimation() const
{
    return Utils::getAnimation("chicken_run_", 0, 13, 1.f, 0);
}
