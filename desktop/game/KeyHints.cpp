/*
 * Turns the current binding of an action into the text a hint shows. Each name is worked out from
 * the shared bindings and the last input device at the moment of the call, then handed over as a
 * finished string, so apply has to run again after either changes.
 */
#include "desktop/game/KeyHints.h"

#include "Classes/run/ControlHints.h"

namespace desktop {

std::string KeyHints::buttonName(SDL_GameControllerButton button, LastInputDevice::Family family)
{
    // Every family other than PlayStation gets the Xbox-style names.
    const bool playStation = family == LastInputDevice::Family::ePlayStation;
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return playStation ? "Cross" : "A";
    case SDL_CONTROLLER_BUTTON_B:
        return playStation ? "Circle" : "B";
    case SDL_CONTROLLER_BUTTON_X:
        return playStation ? "Square" : "X";
    case SDL_CONTROLLER_BUTTON_Y:
        return playStation ? "Triangle" : "Y";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return playStation ? "L1" : "LB";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return playStation ? "R1" : "RB";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return playStation ? "L3" : "LS";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return playStation ? "R3" : "RS";
    case SDL_CONTROLLER_BUTTON_START:
        return playStation ? "Options" : "Start";
    default:
        // Buttons not listed above, such as the d-pad's, have no name to show.
        return "";
    }
}

std::string KeyHints::nameFor(KeyBindings::Action action)
{
    const KeyBindings::Binding& binding = KeyBindings::shared().binding(action);
    const LastInputDevice& device = LastInputDevice::shared();
    if (device.showsGamepad()) return buttonName(binding.button, device.family());
    // Calling front() on an empty vector is undefined, so an action without keys gets an empty
    // name instead.
    return binding.keys.empty() ? std::string() : KeyBindings::keyName(binding.keys.front());
}

void KeyHints::apply()
{
    ControlHints::set(nameFor(KeyBindings::ePowerUp), nameFor(KeyBindings::eToggle),
                      nameFor(KeyBindings::eSquirt));
}

} // namespace desktop
