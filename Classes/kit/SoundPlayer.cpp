#include "Classes/kit/SoundPlayer.h"

#include "Classes/progress/GameApi.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

#include <algorithm>

SoundPlayer* SoundPlayer::sharedSoundPlayer()
{
    static SoundPlayer sharedPlayer;
    return &sharedPlayer;
}

SoundPlayer::SoundPlayer(Clock clock)
{
    setClock(std::move(clock));
}

void SoundPlayer::setClock(Clock clock)
{
    mClock = clock ? std::move(clock) : Clock(&systemTimeOfDay);
}

bool SoundPlayer::systemTimeOfDay(engine::TimeOfDay& now)
{
    now = engine::getTimeOfDay();
    return true;
}

std::string SoundPlayer::effectFileName(std::string_view name)
{
    if (name.size() < 3 || name.size() > kMaxEffectNameLength) return std::string();
    std::string file(name);
    file.replace(file.size() - 3, 3, "ogg");
    return file;
}

int SoundPlayer::playEffect(std::string_view name, float minInterval, bool loop)
{
    const std::string file = effectFileName(name);
    if (file.empty()) {
        engine::logWarning("SoundPlayer: cannot play the effect \"%.*s\"",
                           static_cast<int>(std::min<std::size_t>(name.size(), 64)), name.data());
        return -1;
    }

    engine::TimeOfDay now;
    const bool knowsTime = mClock(now);
    if (!knowsTime) now = engine::TimeOfDay();

    auto last = mLastPlayTime.find(name);
    if (last == mLastPlayTime.end()) {
        mLastPlayTime.emplace(std::string(name), now);
    } else if (!knowsTime) {
        // Without the time nothing is held back; the next play with a known time goes ahead.
        last->second = now;
    } else {
        const float elapsed = static_cast<float>(now.seconds - last->second.seconds) +
                              static_cast<float>(now.microseconds - last->second.microseconds) / 1000000.f;
        // A clock set back (time zone, network time) must not silence the effect until it has
        // caught up again: a negative interval counts as long enough.
        if (elapsed >= 0.f && elapsed < minInterval) return -1;
        last->second = now;
    }
    return static_cast<int>(engine::AudioEngine::getInstance()->playEffect(file, loop));
}

void SoundPlayer::applySoundsOn(bool soundsOn)
{
    engine::AudioEngine::getInstance()->setEffectsVolume(soundsOn ? 1.f : 0.f);
}

void SoundPlayer::applyStoredSoundSetting()
{
    applySoundsOn(GameApi::sharedGameApi()->getSoundsOn());
}
