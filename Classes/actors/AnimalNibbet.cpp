/*
 * Supplies the nibbet's sound and its 8 run frames, which Animal::init() makes into a loop.
 */
#include "Classes/actors/AnimalNibbet.h"

#include "Classes/kit/SoundPlayer.h"
#include "Classes/kit/Utils.h"

void Nibbet::playBreakoutSound()
{
    SoundPlayer::sharedSoundPlayer()->playEffect("nibbet.wav", 0.2f);
}

engine::Animation* Nibbet::getRunAnimation() const
{
    return Utils::getAnimation("nibbet_run_", 0, 8, 1.f, 0);
}
