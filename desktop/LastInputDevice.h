#pragma once

#include <functional>

namespace desktop {

// Which of the player's devices the game's hints should name: the keyboard, or the gamepad
// while one is connected and was the last used, and of which family its button names are.
class LastInputDevice {
public:
    // Xbox-style names (A, B, X, Y, RB) or PlayStation ones (Cross, Circle, Square, ...).
    enum class Family { eXbox, ePlayStation };

    static LastInputDevice& shared();

    bool showsGamepad() const { return mGamepadUsedLast && mConnected > 0; }
    Family family() const { return mFamily; }

    void usedKeyboard();
    void usedGamepad(Family family);
    // The number of controllers connected now, and the family of the one plugged last; one
    // plugged in counts as used.
    void connectedChanged(int connected, Family family);
    // Back to the keyboard with no controller (tests and a new start).
    void reset();

    // Called whenever what the hints name changes.
    void setListener(std::function<void()> listener) { mListener = std::move(listener); }

private:
    void changed(bool before, Family familyBefore);

    bool mGamepadUsedLast = false;
    int mConnected = 0;
    Family mFamily = Family::eXbox;
    std::function<void()> mListener;
};

} // namespace desktop
