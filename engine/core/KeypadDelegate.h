#pragma once

namespace engine {

// Receives the phone's back and menu keys and, on the desktop, plain key presses
// (key codes from engine/core/KeyCode.h).
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
    virtual void keyPressed(int /*keyCode*/) {}
    virtual void keyReleased(int /*keyCode*/) {}
};

} // namespace engine
