/*
 * Holds the list of sounds a run can play and turns it into file names for loading them ahead.
 * files() walks names() and asks SoundPlayer for the file behind each name, so a sound added to
 * the one list reaches both.
 */
#include "Classes/run/RunEffects.h"

#include "Classes/kit/SoundPlayer.h"

namespace RunEffects {

const std::vector<std::string>& names()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const std::vector<std::string> kNames = {
        // the cow and her power-ups
        "jump.wav", "double_jump.wav", "land.wav", "slide.wav", "cow_hit.wav", "dead.wav", "milk_squirt.wav",
        "bull_powerup.wav", "boost.wav", "fly.wav", "magnetic_field.wav", "shield.wav", "jumper.wav",
        // what she meets
        "coin.wav", "daily_word.wav", "free_animal.wav", "calf.wav", "lamb.wav", "pig.wav", "duck.wav",
        "rooster.wav", "nibbet.wav", "plane.wav", "boom.wav", "stab.wav", "swoosh.wav", "crash_hay.wav",
        "crash_wall.wav", "crash_wood.wav",
        // the farmer
        "farmer_dont_dare_cow.wav", "farmer_get_you.wav", "farmer_not_again.wav", "farmer_oh_no.wav",
        "farmer_run_as_fast.wav", "farmer_waah.wav", "farmer_weeh.wav", "farmer_yeah_ha.wav",
        // the HUD and the run's end
        "high_score.wav", "level_up.wav", "mission_completed.wav", "word_completed.wav", "menu_select.wav"};
    return kNames;
}

std::vector<std::string> files()
{
    // A new vector on each call, in the order of names().
    std::vector<std::string> out;
    out.reserve(names().size());
    for (const std::string& name : names())
        out.push_back(SoundPlayer::effectFileName(name));
    return out;
}

} // namespace RunEffects
