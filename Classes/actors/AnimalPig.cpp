/*
 * Supplies the pig's sound and its 9 run frames, whose delay updateSpeed() sets later.
 */
#include "Classes/actors/AnimalPig.h"

#include "Classes/kit/SoundPlayer.h"
#include "Classes/kit/Utils.h"

void Pig::playBreakoutSound()
{
    SoundPlayer::sharedSoundPlayer()->playEffect("pig.wav", 0.2f);
}

engine::Animation* Pig::getRunAnimation() const
{
    return Utils::getAnimation("pig_run_", 0, 9, 1.f, 0);
}
