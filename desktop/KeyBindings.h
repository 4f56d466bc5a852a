#pragma once

#include <SDL.h>

#include <array>
#include <string>
#include <vector>

namespace desktop {

// The player's actions in the two games, each pressed by a few keyboard keys and one gamepad
// button. A key or button bound to an action goes to the game as the engine key the game takes
// for that action (the run's W for a jump, S for a slide, E, Q, F and P; the flappy game's W
// for a flap), so the game's own key handling stays as it is.
//
// The runner's actions and the flappy game's flap live in different games: a flap may share
// its keys with the jump and the slide, but no two actions live in the same game share one.
//
// Stored form (one string): actions separated by ';', each "name=key,key:button", where the
// keys are SDL's key names and the button SDL's controller button name, for example
// "jump=Up,W,Space:a;slide=Down,S:b". A ',', ';', ':', '=' or '\' inside a key name is
// written after a '\'. Actions left out keep their defaults.
class KeyBindings {
public:
    enum Action { eJump, eSlide, ePowerUp, eToggle, eSquirt, ePause, eFlap, kActionCount };
    enum class Game { eRunner, eFlappy };
    static constexpr std::size_t kMaxKeys = 5;

    struct Binding {
        std::vector<SDL_Keycode> keys;
        SDL_GameControllerButton button = SDL_CONTROLLER_BUTTON_INVALID;
    };

    // The bindings every player starts with.
    KeyBindings();

    // The desktop's bindings, which the input router reads and the controls panel changes.
    static KeyBindings& shared();

    const Binding& binding(Action action) const { return mBindings[action]; }
    bool operator==(const KeyBindings& other) const;

    // "Jump", "Power-up", ... as the player reads them; "jump", "powerUp", ... in the stored form.
    static const char* displayName(Action action);
    static const char* storedName(Action action);
    // The engine key the game takes for the action.
    static int engineKeyCode(Action action);
    // Whether an action does anything in the game.
    static bool livesIn(Action action, Game game);
    // Whether two actions live in one game, so may not share a key or a button.
    static bool clash(Action first, Action second);
    // The buttons a player may bind: the face buttons, shoulders, stick clicks and Start (the
    // d-pad counts as the arrow keys, Back is the back key).
    static bool isBindableButton(SDL_GameControllerButton button);
    // Keys that stay the host's, the back key's or the run's replay: Escape, Backspace, F9,
    // F11, F12 and R.
    static bool isBindableKey(SDL_Keycode key);

    // The action the key or the button presses in the game; kActionCount when none.
    Action actionForKey(SDL_Keycode key, Game game) const;
    Action actionForButton(SDL_GameControllerButton button, Game game) const;

    // Binds the key as the action's only key, or the button as its button. Refused (nothing
    // changes) when another action of the same game holds it: the answer is that action. The
    // answer is kActionCount when the binding was made, and the action itself when the key or
    // button cannot be bound at all.
    Action bindKey(Action action, SDL_Keycode key);
    Action bindButton(Action action, SDL_GameControllerButton button);
    void resetToDefaults() { *this = KeyBindings(); }

    std::string toStored() const;
    // Reads the stored form over the defaults. What cannot be read (an unknown action, key or
    // button name, a binding that clashes, a broken entry) keeps its default, and a warning line
    // says so for each.
    static KeyBindings fromStored(const std::string& stored);

    // A key's name as the player reads it ("Space", "Up", "W").
    static std::string keyName(SDL_Keycode key);

private:
    Action holderOfKey(SDL_Keycode key, Action asking) const;
    Action holderOfButton(SDL_GameControllerButton button, Action asking) const;
    bool clashesAnywhere() const;

    std::array<Binding, kActionCount> mBindings;
};

} // namespace desktop
