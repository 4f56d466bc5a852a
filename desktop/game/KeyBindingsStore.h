#pragma once

namespace desktop {

// The player's key bindings in the game's store, under "keyBindings" in KeyBindings' stored
// form; nothing stored means the defaults.
struct KeyBindingsStore {
    static constexpr const char* kKey = "keyBindings";

    // Reads the stored bindings into KeyBindings::shared() (what cannot be read falls back to
    // the defaults, with a warning).
    static void load();
    static void save();
};

} // namespace desktop
