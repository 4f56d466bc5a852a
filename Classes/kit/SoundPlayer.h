#pragma once

#include "engine/platform/TimeOfDay.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

// Plays the game's sound effects through the engine's audio, at most once per minimum
// interval for each effect name, so that a burst of coins or wing beats does not stack the
// same sound many times in one moment. Callers name effects "<name>.wav"; the file played is
// "<name>.ogg". Effects are muted through the effects volume, which the player's stored
// "soundsOn" choice sets (applyStoredSoundSetting at start-up, the settings dialog later).
// Main thread only.
class SoundPlayer {
public:
    // Reads the wall clock into `now`; false when the time is not available.
    using Clock = std::function<bool(engine::TimeOfDay& now)>;

    // The longest effect name accepted, in characters.
    static constexpr std::size_t kMaxEffectNameLength = 511;

    static SoundPlayer* sharedSoundPlayer();

    // A player on the system's time of day, or on `clock` (tests step their own time).
    explicit SoundPlayer(Clock clock = Clock());

    int playEffect(std::string_view name, float minInterval) { return playEffect(name, minInterval, false); }
    // The engine's id of the started effect, or -1 when the same name was played less than
    // minInterval seconds ago (or the name cannot name a file). A play that is held back does
    // not count as a play: the interval still runs from the last accepted one.
    int playEffect(std::string_view name, float minInterval, bool loop);

    // Null goes back to the system's time of day.
    void setClock(Clock clock);

    // The file played for an effect name: its last three characters replaced by "ogg"
    // ("coin.wav" -> "coin.ogg"). Empty for a name shorter than three characters or longer
    // than kMaxEffectNameLength.
    static std::string effectFileName(std::string_view name);

    // Effects volume 1 when sounds are on, 0 when off.
    static void applySoundsOn(bool soundsOn);
    // The same with the stored "soundsOn" setting: called at start-up so that a game muted
    // in an earlier session starts muted.
    static void applyStoredSoundSetting();

private:
    static bool systemTimeOfDay(engine::TimeOfDay& now);

    Clock mClock;
    // Time of the last accepted play of each effect name, as the caller spelled it.
    std::map<std::string, engine::TimeOfDay, std::less<>> mLastPlayTime;
};
