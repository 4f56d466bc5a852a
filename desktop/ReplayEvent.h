#pragma once

namespace desktop {

// One input as the engine received it, after the host's mapping: touches in the game's view
// (y up from the bottom left), keys by the engine's code. `frame` is the number of frames
// drawn before it arrived.
struct ReplayEvent {
    enum class Kind {
        eTouchDown,
        eTouchMove,
        eTouchUp,
        eTouchCancel,
        eTouchCancelAll, // every touch in progress (the window lost focus)
        eKeyDown,
        eKeyUp,
        eBack,
        eMenu,
        eBackground,
        eForeground
    };
    long frame = 0;
    Kind kind = Kind::eBack;
    int touchId = 0;
    float x = 0.f;
    float y = 0.f;
    int keyCode = 0;
};

} // namespace desktop
