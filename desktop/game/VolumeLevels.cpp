/*
 * Moves the two volume percentages between the game's stored integers and the sound back end.
 * load(), save() and apply() do not call each other, so a caller that changes a level has to save
 * it and apply it. The fields are public and can hold any int, so saving and applying clamp them
 * again.
 */
#include "desktop/game/VolumeLevels.h"

#include "Classes/progress/GameApi.h"
#include "desktop/SdlAudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace desktop {

namespace {

int loadPercent(GameApi* api, const char* key)
{
    const int stored = api->getIntegerForKey(key, VolumeLevels::kFull);
    const int percent = VolumeLevels::clampPercent(stored);
    // A stored 130 becomes 100 here; the stored value itself stays until save() is called.
    if (percent != stored)
        engine::logWarning("Volume: stored %s %d is out of 0..100, using %d", key, stored, percent);
    return percent;
}

float fraction(int percent)
{
    // The cast makes this a float division, so 40 gives 0.4; in integers anything below 100 would
    // give 0.
    return static_cast<float>(VolumeLevels::clampPercent(percent)) / VolumeLevels::kFull;
}

} // namespace

int VolumeLevels::clampPercent(int percent)
{
    return std::clamp(percent, 0, kFull);
}

VolumeLevels VolumeLevels::load()
{
    GameApi* api = GameApi::sharedGameApi();
    VolumeLevels levels;
    levels.musicPercent = loadPercent(api, kMusicKey);
    levels.effectsPercent = loadPercent(api, kEffectsKey);
    return levels;
}

void VolumeLevels::save() const
{
    GameApi* api = GameApi::sharedGameApi();
    api->setIntegerForKey(kMusicKey, clampPercent(musicPercent));
    api->setIntegerForKey(kEffectsKey, clampPercent(effectsPercent));
}

void VolumeLevels::apply() const
{
    // The cast gives null for a back end of another kind, and the levels are then dropped.
    auto* backend = dynamic_cast<SdlAudioBackend*>(engine::AudioEngine::getInstance()->getBackend());
    if (backend) backend->setLevels(fraction(musicPercent), fraction(effectsPercent));
}

} // namespace desktop
