#pragma once

namespace desktop {

// The player's music and effects volume levels, 0 to 100 %, stored as "musicVolume" and
// "effectsVolume" ("%d"). The game's music and sound toggles still mute: what is heard is the
// level while the toggle is on and nothing while it is off.
struct VolumeLevels {
    static constexpr const char* kMusicKey = "musicVolume";
    static constexpr const char* kEffectsKey = "effectsVolume";
    static constexpr int kFull = 100;

    int musicPercent = kFull;
    int effectsPercent = kFull;

    // The stored levels; a stored value out of 0..100 is brought within it, with a warning.
    static VolumeLevels load();
    void save() const;
    // Hands the levels to the sound back end (nothing when the game plays silent).
    void apply() const;

    static int clampPercent(int percent);
};

} // namespace desktop
