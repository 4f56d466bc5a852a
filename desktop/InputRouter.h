#pragma once

#include "desktop/KeyBindings.h"
#include "desktop/ReplayEvent.h"
#include "engine/base/Geometry.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>

namespace desktop {

// Turns SDL's events into the engine's input: the mouse as finger 0, real fingers as further
// touches, Escape/Backspace (and a controller's Back) as the back key, other keys and
// controller buttons as key presses. Keys and buttons bound to an action of the game running
// (KeyBindings::shared()) go as the engine key the game takes for it; while a menu can be
// steered from the keyboard, the keys that steer it (arrows, Enter, Space, a gamepad's A and B)
// go as themselves; a key the game would take for an action it is no longer bound to goes
// nowhere. The d-pad and stick count as the arrow keys. Keys that belong to the host (F9, F11,
// Alt+Enter, F12) and window events go to the host's actions instead. A controller unplugged
// sends the game to the background until the next press. A key capture (KeyCapture), while
// on, takes the next press instead of the game.
class InputRouter {
public:
    struct HostActions {
        std::function<void()> quit;
        std::function<void()> toggleFullscreen;
        std::function<void()> loseContext;
        std::function<void()> enterBackground;
        std::function<void()> enterForeground;
        std::function<void()> drawableResized;
        std::function<void()> saveScreenshot;
    };
    // A point of the window to a point of the view (y up): in window units (y down) for the
    // mouse, in fractions of the window (0 to 1, y down) for fingers.
    struct PointMapping {
        std::function<engine::Vec2(float x, float y)> fromWindow;
        std::function<engine::Vec2(float x, float y)> fromFraction;
    };

    InputRouter(HostActions actions, PointMapping mapping);
    ~InputRouter();
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    // Window focus and minimising drive background and foreground unless this is off
    // (headless runs, where only the script does).
    void setFollowWindowFocus(bool follow) { mFollowFocus = follow; }

    void handle(const SDL_Event& event);
    // Every touch in progress is cancelled (the window lost focus).
    void cancelTouches();
    // A key of the engine pressed and released: eKeyBack goes out as "back clicked", eKeyMenu
    // as "menu clicked", every other code as a press and a release.
    void keyDown(int code);
    void keyUp(int code);
    // A touch to the engine (eTouchDown, eTouchMove, eTouchUp or eTouchCancel), at a point of
    // the view.
    void touch(ReplayEvent::Kind phase, int id, engine::Vec2 point);
    // Every input that reaches the engine through this router also goes to `observer` (a
    // recording), with frame 0.
    void setObserver(std::function<void(const ReplayEvent&)> observer) { mObserver = std::move(observer); }

    // SDL's key to the engine's key code; 0 for keys the engine has no code for.
    static int engineKeyCode(SDL_Keycode key);
    // A controller button to the engine's key code (eKeyBack for Back); 0 when unused.
    static int controllerKeyCode(Uint8 button);

    // Which game is running, for the bindings (the runner when nothing tells).
    static void setGameProbe(std::function<KeyBindings::Game()> probe);

private:
    void handleKey(const SDL_KeyboardEvent& key);
    void handleWindow(const SDL_WindowEvent& window);
    void handleFinger(const SDL_TouchFingerEvent& finger);
    void handleAxis(const SDL_ControllerAxisEvent& axis);
    int fingerSlot(SDL_FingerID finger, bool create);
    static bool isPress(const SDL_Event& event);
    void resumeAfterUnplug();
    // The engine key a press of the physical key or button goes as now (0: none).
    static int codeForKey(SDL_Keycode key);
    static int codeForButton(SDL_GameControllerButton button);
    // A press and the release of one source (a key, a controller's button or stick direction):
    // the release sends what the press sent.
    void pressSource(std::uint64_t source, int code);
    void releaseSource(std::uint64_t source);
    void releaseController(SDL_JoystickID id);
    void controllerButton(const SDL_ControllerButtonEvent& button);
    void connectedControllersChanged(SDL_GameController* plugged);
    void usedController(SDL_JoystickID id);

    void observe(ReplayEvent::Kind kind, int touchId = 0, engine::Vec2 point = {}, int keyCode = 0);

    HostActions mActions;
    PointMapping mMapping;
    std::function<void(const ReplayEvent&)> mObserver;
    bool mFollowFocus = true;
    bool mPausedByUnplug = false;
    bool mMouseDown = false;
    std::map<SDL_FingerID, int> mFingers; // SDL finger -> touch id (1..)
    std::map<SDL_JoystickID, SDL_GameController*> mControllers;
    // Stick directions held as arrow keys, per controller: -1, 0 or 1 on each axis.
    std::map<SDL_JoystickID, int> mStickX;
    std::map<SDL_JoystickID, int> mStickY;
    std::map<std::uint64_t, int> mHeld; // source -> engine key sent at its press
};

} // namespace desktop
