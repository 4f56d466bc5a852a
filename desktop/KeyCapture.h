#pragma once

#include <SDL.h>

#include <functional>

namespace desktop {

// One press waited for to bind it: while a capture is on, the input router hands the next
// key or controller button to it instead of the game (its release too is kept from the game).
// Escape or a controller's Back cancels it.
class KeyCapture {
public:
    struct Result {
        enum class Kind { eKey, eButton, eCancelled };
        Kind kind = Kind::eCancelled;
        SDL_Keycode key = SDLK_UNKNOWN;
        SDL_GameControllerButton button = SDL_CONTROLLER_BUTTON_INVALID;
    };
    using Done = std::function<void(const Result&)>;

    // A capture begun while another is on replaces it (the first never hears back).
    static void begin(Done done);
    // Ends the capture without telling its owner (the owner went away).
    static void abandon();
    static bool isActive();

    // The router's presses: each ends the capture, which hears what was pressed.
    static void takeKey(SDL_Keycode key);
    static void takeButton(SDL_GameControllerButton button);

private:
    static void finish(const Result& result);
    static Done& pending();
};

} // namespace desktop
