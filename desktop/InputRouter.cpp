#include "desktop/InputRouter.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/KeyCode.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/TouchTracker.h"

namespace desktop {

namespace {
constexpr int kMouseTouchId = 0;
// A stick counts as pushed past this much of its range and as released below the second.
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 8000;

engine::KeypadDispatcher& keypad()
{
    return *engine::Director::getInstance()->getKeypadDispatcher();
}
engine::TouchTracker& touches()
{
    return *engine::Director::getInstance()->getTouchTracker();
}
} // namespace

InputRouter::InputRouter(HostActions actions, PointMapping mapping)
    : mActions(std::move(actions)), mMapping(std::move(mapping))
{}

InputRouter::~InputRouter()
{
    for (auto& entry : mControllers)
        SDL_GameControllerClose(entry.second);
}

int InputRouter::engineKeyCode(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z) return engine::eKeyA + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return engine::eKey0 + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return engine::eKeyF1 + (key - SDLK_F1);
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
        return engine::eKeyBack;
    case SDLK_MENU:
    case SDLK_APPLICATION:
        return engine::eKeyMenu;
    case SDLK_SPACE:
        return engine::eKeySpace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return engine::eKeyEnter;
    case SDLK_TAB:
        return engine::eKeyTab;
    case SDLK_UP:
        return engine::eKeyUp;
    case SDLK_DOWN:
        return engine::eKeyDown;
    case SDLK_LEFT:
        return engine::eKeyLeft;
    case SDLK_RIGHT:
        return engine::eKeyRight;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return engine::eKeyShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return engine::eKeyControl;
    case SDLK_LALT:
    case SDLK_RALT:
        return engine::eKeyAlt;
    case SDLK_PAUSE:
        return engine::eKeyPause;
    default:
        return 0;
    }
}

int InputRouter::controllerKeyCode(Uint8 button)
{
    switch (button) {
    // A and B: the runner's jump and slide, a menu's press and back.
    case SDL_CONTROLLER_BUTTON_A:
        return engine::eKeyGamepadA;
    case SDL_CONTROLLER_BUTTON_B:
        return engine::eKeyGamepadB;
    case SDL_CONTROLLER_BUTTON_BACK:
        return engine::eKeyBack;
    case SDL_CONTROLLER_BUTTON_START:
        return engine::eKeyEnter;
    // X, Y and the right shoulder: the runner's power-up button, toggle and udder power.
    case SDL_CONTROLLER_BUTTON_X:
        return engine::eKeyGamepadX;
    case SDL_CONTROLLER_BUTTON_Y:
        return engine::eKeyGamepadY;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return engine::eKeyGamepadRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return engine::eKeyUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return engine::eKeyDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return engine::eKeyLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return engine::eKeyRight;
    default:
        return 0;
    }
}

// The back key is the phone's back button: it goes out as "back clicked"; every other key as
// a press and a release with its code.
void InputRouter::keyDown(int code)
{
    if (code == engine::eKeyBack)
        keypad().dispatchBackClicked();
    else if (code == engine::eKeyMenu)
        keypad().dispatchMenuClicked();
    else if (code)
        keypad().dispatchKeyPressed(code);
}

void InputRouter::keyUp(int code)
{
    if (code && code != engine::eKeyBack && code != engine::eKeyMenu) keypad().dispatchKeyReleased(code);
}

bool InputRouter::isPress(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
        return !event.key.repeat;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN:
    case SDL_CONTROLLERBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

void InputRouter::resumeAfterUnplug()
{
    mPausedByUnplug = false;
    if (mActions.enterForeground) mActions.enterForeground();
}

void InputRouter::handle(const SDL_Event& event)
{
    // A controller unplugged sent the game to the background: the next press (of any device)
    // brings it back and does nothing else, so a run does not go on with a jump.
    if (mPausedByUnplug && isPress(event)) {
        resumeAfterUnplug();
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        if (mActions.quit) mActions.quit();
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(event.key);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        {
            engine::Vec2 p =
                mMapping.fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (mMouseDown) touches().touchEnded(kMouseTouchId, p.x, p.y);
            mMouseDown = true;
            touches().touchBegan(kMouseTouchId, p.x, p.y);
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mMouseDown) break;
        {
            engine::Vec2 p =
                mMapping.fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            touches().touchMoved(kMouseTouchId, p.x, p.y);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mMouseDown)
            break;
        {
            engine::Vec2 p =
                mMapping.fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            mMouseDown = false;
            touches().touchEnded(kMouseTouchId, p.x, p.y);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(event.tfinger);
        break;
    case SDL_CONTROLLERDEVICEADDED: {
        SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
        if (!controller) break;
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (mControllers.count(id)) {
            SDL_GameControllerClose(controller); // already open: SDL reports pads present at start twice
            break;
        }
        mControllers[id] = controller;
        engine::log("Controller connected: %s", SDL_GameControllerName(controller));
        if (mPausedByUnplug) resumeAfterUnplug();
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = mControllers.find(event.cdevice.which);
        if (it == mControllers.end()) break;
        engine::log("Controller disconnected: %s", SDL_GameControllerName(it->second));
        if (mStickX[it->first] < 0) keyUp(engine::eKeyLeft);
        if (mStickX[it->first] > 0) keyUp(engine::eKeyRight);
        if (mStickY[it->first] < 0) keyUp(engine::eKeyUp);
        if (mStickY[it->first] > 0) keyUp(engine::eKeyDown);
        mStickX.erase(it->first);
        mStickY.erase(it->first);
        SDL_GameControllerClose(it->second);
        mControllers.erase(it);
        // The player lost their controls mid-game: the game waits for them as when the window
        // loses focus.
        cancelTouches();
        if (!mPausedByUnplug && mActions.enterBackground) {
            mPausedByUnplug = true;
            mActions.enterBackground();
        }
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
        keyDown(controllerKeyCode(event.cbutton.button));
        break;
    case SDL_CONTROLLERBUTTONUP:
        keyUp(controllerKeyCode(event.cbutton.button));
        break;
    case SDL_CONTROLLERAXISMOTION:
        handleAxis(event.caxis);
        break;
    case SDL_WINDOWEVENT:
        handleWindow(event.window);
        break;
    default:
        break;
    }
}

void InputRouter::handleKey(const SDL_KeyboardEvent& key)
{
    SDL_Keycode sym = key.keysym.sym;
    bool down = key.type == SDL_KEYDOWN;
    bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    // The host's own keys.
    if (sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && alt)) {
        if (down && !key.repeat && mActions.toggleFullscreen) mActions.toggleFullscreen();
        return;
    }
    if (sym == SDLK_F12) {
        if (down && !key.repeat && mActions.saveScreenshot) mActions.saveScreenshot();
        return;
    }
    if (sym == SDLK_F9) {
        if (down && !key.repeat && mActions.loseContext) mActions.loseContext();
        return;
    }
    if (key.repeat) return;
    int code = engineKeyCode(sym);
    if (down)
        keyDown(code);
    else
        keyUp(code);
}

void InputRouter::handleWindow(const SDL_WindowEvent& window)
{
    switch (window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (mActions.drawableResized) mActions.drawableResized();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        if (!mFollowFocus) break;
        cancelTouches();
        if (mActions.enterBackground) mActions.enterBackground();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        if (!mFollowFocus) break;
        mPausedByUnplug = false;
        if (mActions.enterForeground) mActions.enterForeground();
        break;
    default:
        break;
    }
}

int InputRouter::fingerSlot(SDL_FingerID finger, bool create)
{
    auto it = mFingers.find(finger);
    if (it != mFingers.end()) return it->second;
    if (!create) return -1;
    // The lowest free id after the mouse's.
    auto taken = [this](int id) {
        for (const auto& entry : mFingers)
            if (entry.second == id) return true;
        return false;
    };
    int id = kMouseTouchId + 1;
    while (taken(id))
        ++id;
    mFingers[finger] = id;
    return id;
}

void InputRouter::handleFinger(const SDL_TouchFingerEvent& finger)
{
    engine::Vec2 p = mMapping.fromFraction(finger.x, finger.y);
    if (finger.type == SDL_FINGERDOWN) {
        touches().touchBegan(fingerSlot(finger.fingerId, true), p.x, p.y);
        return;
    }
    int id = fingerSlot(finger.fingerId, false);
    if (id < 0) return;
    if (finger.type == SDL_FINGERMOTION) {
        touches().touchMoved(id, p.x, p.y);
    } else {
        touches().touchEnded(id, p.x, p.y);
        mFingers.erase(finger.fingerId);
    }
}

void InputRouter::handleAxis(const SDL_ControllerAxisEvent& axis)
{
    bool horizontal = axis.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!horizontal && axis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    int& held = horizontal ? mStickX[axis.which] : mStickY[axis.which];
    int value = axis.value;
    int direction = held;
    if (value > kStickPress)
        direction = 1;
    else if (value < -kStickPress)
        direction = -1;
    else if (value > -kStickRelease && value < kStickRelease)
        direction = 0;
    if (direction == held) return;
    int negativeKey = horizontal ? engine::eKeyLeft : engine::eKeyUp; // stick up is negative y
    int positiveKey = horizontal ? engine::eKeyRight : engine::eKeyDown;
    if (held < 0) keyUp(negativeKey);
    if (held > 0) keyUp(positiveKey);
    held = direction;
    if (held < 0) keyDown(negativeKey);
    if (held > 0) keyDown(positiveKey);
}

void InputRouter::cancelTouches()
{
    mMouseDown = false;
    mFingers.clear();
    touches().cancelAll();
}

} // namespace desktop
