/*
 * Supplies the calf's sound and its 13 run frames, whose delay of 1 updateSpeed() replaces.
 */
#include "Classes/actors/AnimalCalf.h"

#include "Classes/kit/SoundPlayer.h"
#include "Classes/kit/Utils.h"

void Calf::playBreakoutSound()
{
    SoundPlayer::sharedSoundPlayer()->playEffect("calf.wav", 0.2f);
}

engine::Animation* Calf::getRunAnimation() const
{
    return Utils::getAnimation("littlecow_run_", 0, 13, 1.f, 0);
}
