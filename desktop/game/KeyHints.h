#pragma once

#include "desktop/KeyBindings.h"
#include "desktop/LastInputDevice.h"

#include <string>

namespace desktop {

// What the run's hints name: the first key bound to each of the bar's actions, or its gamepad
// button while the player uses a gamepad, in the names of the controller's family.
class KeyHints {
public:
    // "A", "RB", "Start" for an Xbox-style pad; "Cross", "R1", "Options" for a PlayStation one.
    static std::string buttonName(SDL_GameControllerButton button, LastInputDevice::Family family);
    // The name a hint shows for the action now.
    static std::string nameFor(KeyBindings::Action action);
    // Hands the names to the run's hints (ControlHints).
    static void apply();
};

} // namespace desktop
