/*
 * Turns SDL events into the engine's key, touch and back events and into calls on the host's
 * actions. Presses of keys, controller buttons and the stick meet in pressSource and
 * releaseSource, where mHeld keeps the code each source was pressed with; a release thus sends
 * that same code even if the menu or the bindings changed meanwhile. Mouse and fingers go through
 * touch(), each under an id. Both paths tell the observer just before they dispatch. Losing a
 * controller or, while focus is followed, the window's focus cancels the touches and asks the host
 * for the background.
 */
#include "desktop/InputRouter.h"

#include "desktop/KeyCapture.h"
#include "desktop/LastInputDevice.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/KeyCode.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/TouchTracker.h"
#include "engine/scene/MenuNavigator.h"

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

// One probe for the whole program, made on first use; until setGameProbe() fills it, runningGame()
// answers eRunner.
std::function<KeyBindings::Game()>& gameProbe()
{
    static std::function<KeyBindings::Game()> probe;
    return probe;
}

KeyBindings::Game runningGame()
{
    return gameProbe() ? gameProbe()() : KeyBindings::Game::eRunner;
}

// The keys a menu steered from the keyboard takes.
bool steersMenus(int code)
{
    switch (code) {
    case engine::eKeyUp:
    case engine::eKeyDown:
    case engine::eKeyLeft:
    case engine::eKeyRight:
    case engine::eKeyEnter:
    case engine::eKeySpace:
    case engine::eKeyGamepadA:
    case engine::eKeyGamepadB:
        return true;
    default:
        return false;
    }
}

// True when the keypad's filter is the menu navigator itself and it has something to reach. Under
// another filter, or with nothing focusable, keys go by their bindings.
bool menuOnScreen()
{
    engine::KeypadFilter* filter = keypad().getFilter();
    return filter && filter == engine::MenuNavigator::getInstance() &&
           !engine::MenuNavigator::getInstance()->reachableFocusables().empty();
}

// The keys the games take for their actions, whichever key or button they came from.
bool isActionKeyOfTheGame(int code)
{
    switch (code) {
    case engine::eKeyUp:
    case engine::eKeySpace:
    case engine::eKeyW:
    case engine::eKeyGamepadA:
    case engine::eKeyDown:
    case engine::eKeyS:
    case engine::eKeyGamepadB:
    case engine::eKeyE:
    case engine::eKeyGamepadX:
    case engine::eKeyQ:
    case engine::eKeyGamepadY:
    case engine::eKeyF:
    case engine::eKeyGamepadRightShoulder:
    case engine::eKeyP:
        return true;
    default:
        return false;
    }
}

// Where a press goes: its own key while it steers a menu on screen, else its action's key,
// else its own unless the game would take that for an action the press is not bound to.
int routedCode(int natural, KeyBindings::Action action)
{
    // Comes before the bindings, so a menu can still be steered after Space or an arrow was bound
    // to something else.
    if (steersMenus(natural) && menuOnScreen()) return natural;
    if (action != KeyBindings::kActionCount) return KeyBindings::engineKeyCode(action);
    // 0 means nothing is sent, as keyDown and keyUp pass over it. A W bound to no action ends
    // here; a Tab goes out as itself.
    return isActionKeyOfTheGame(natural) ? 0 : natural;
}

// Every type but the three PlayStation ones counts as Xbox, including a pad whose type SDL does
// not know.
LastInputDevice::Family familyOf(SDL_GameController* controller)
{
    switch (SDL_GameControllerGetType(controller)) {
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
        return LastInputDevice::Family::ePlayStation;
    default:
        return LastInputDevice::Family::eXbox;
    }
}

// Sources of presses: a key by its code, a controller's button or stick direction by the
// controller and the button or direction.
constexpr std::uint64_t kButtonSource = 1ull << 40;
constexpr std::uint64_t kStickSource = 2ull << 40;
// Packs a source into one number: the kind from bit 40 up, the controller's id in bits 8 to 39,
// the button or direction in the low 8. Button 3 of controller 2 is kButtonSource + 512 + 3. The
// cast to 32 bits keeps a negative id from spilling into the kind, and which must stay below 256.
std::uint64_t controllerSource(std::uint64_t kind, SDL_JoystickID id, int which)
{
    return kind | (static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) << 8) |
           static_cast<std::uint64_t>(which);
}
// At most 32 bits, below both controller kinds, so a key cannot share an entry of mHeld with a
// button or a stick.
std::uint64_t keySource(SDL_Keycode key)
{
    return static_cast<std::uint32_t>(key);
}
} // namespace

void InputRouter::setGameProbe(std::function<KeyBindings::Game()> probe)
{
    gameProbe() = std::move(probe);
}

// Settles the code for the moment of the press, from the menu on screen and the bindings of the
// game running then. Releases do not ask again; they use what mHeld stored.
int InputRouter::codeForKey(SDL_Keycode key)
{
    return routedCode(engineKeyCode(key), KeyBindings::shared().actionForKey(key, runningGame()));
}

// The d-pad is looked up as the arrow keys, so a binding made for an arrow holds for it too. Back
// skips the bindings altogether; the other buttons go by their own.
int InputRouter::codeForButton(SDL_GameControllerButton button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return codeForKey(SDLK_UP);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return codeForKey(SDLK_DOWN);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return codeForKey(SDLK_LEFT);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return codeForKey(SDLK_RIGHT);
    case SDL_CONTROLLER_BUTTON_BACK:
        return engine::eKeyBack;
    default:
        break;
    }
    return routedCode(controllerKeyCode(button),
                      KeyBindings::shared().actionForButton(button, runningGame()));
}

// A source holds one code at a time: a second press with no release between first lets the old
// code go. The code is stored even when it is 0, and keyDown then sends nothing.
void InputRouter::pressSource(std::uint64_t source, int code)
{
    releaseSource(source);
    mHeld[source] = code;
    keyDown(code);
}

// A source without an entry has nothing to let go, so a stray or repeated release is dropped. The
// code is copied out because erasing destroys the entry that holds it.
void InputRouter::releaseSource(std::uint64_t source)
{
    auto it = mHeld.find(source);
    if (it == mHeld.end()) return;
    const int code = it->second;
    mHeld.erase(it);
    keyUp(code);
}

// Lets go of whatever one controller still holds. Its sources fill two blocks of 256 numbers, one
// for buttons and one for stick directions; anything outside them belongs to a key or another
// controller and stays held.
void InputRouter::releaseController(SDL_JoystickID id)
{
    const std::uint64_t low = controllerSource(kButtonSource, id, 0);
    const std::uint64_t stickLow = controllerSource(kStickSource, id, 0);
    for (auto it = mHeld.begin(); it != mHeld.end();) {
        const bool ours = (it->first >= low && it->first < low + 256) ||
                          (it->first >= stickLow && it->first < stickLow + 256);
        if (!ours) {
            ++it;
            continue;
        }
        const int code = it->second;
        // erase() hands back the next entry, which lets the walk go on after the removal.
        it = mHeld.erase(it);
        keyUp(code);
    }
}

// Actions may be left empty: each is tested before it is called.
InputRouter::InputRouter(HostActions actions, PointMapping mapping)
    : mActions(std::move(actions)), mMapping(std::move(mapping))
{}

// mControllers owns the opened controllers. Closing them needs SDL's controller support still
// running, so the router must be destroyed before SDL is shut down.
InputRouter::~InputRouter()
{
    for (auto& entry : mControllers)
        SDL_GameControllerClose(entry.second);
}

// Letters, digits and F1 to F12 are mapped by their offset, which relies on SDL and the engine
// both numbering each run without gaps: SDLK_c lies 2 past SDLK_a and gives eKeyA + 2. An unlisted
// key gives 0 and sends nothing unless a binding gives it an action.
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
    if (code == engine::eKeyBack) {
        observe(ReplayEvent::Kind::eBack);
        keypad().dispatchBackClicked();
    } else if (code == engine::eKeyMenu) {
        observe(ReplayEvent::Kind::eMenu);
        keypad().dispatchMenuClicked();
    } else if (code) {
        observe(ReplayEvent::Kind::eKeyDown, 0, {}, code);
        keypad().dispatchKeyPressed(code);
    }
}

void InputRouter::keyUp(int code)
{
    // Back and menu went out whole on the press, and 0 was never sent, so none of them has a
    // release.
    if (!code || code == engine::eKeyBack || code == engine::eKeyMenu) return;
    observe(ReplayEvent::Kind::eKeyUp, 0, {}, code);
    keypad().dispatchKeyReleased(code);
}

void InputRouter::touch(ReplayEvent::Kind phase, int id, engine::Vec2 p)
{
    observe(phase, id, p);
    switch (phase) {
    case ReplayEvent::Kind::eTouchDown:
        touches().touchBegan(id, p.x, p.y);
        break;
    case ReplayEvent::Kind::eTouchMove:
        touches().touchMoved(id, p.x, p.y);
        break;
    case ReplayEvent::Kind::eTouchUp:
        touches().touchEnded(id, p.x, p.y);
        break;
    case ReplayEvent::Kind::eTouchCancel:
        touches().touchCancelled(id, p.x, p.y);
        break;
    default:
        break;
    }
}

// Key events pass touch id 0 and a default point, so it is the kind that tells an observer which
// fields count.
void InputRouter::observe(ReplayEvent::Kind kind, int touchId, engine::Vec2 point, int keyCode)
{
    if (!mObserver) return;
    ReplayEvent event;
    event.kind = kind;
    event.touchId = touchId;
    event.x = point.x;
    event.y = point.y;
    event.keyCode = keyCode;
    mObserver(event);
}

// Key repeats do not count, so a key held while the controller was unplugged cannot resume the
// game by itself. Stick movement and releases do not count either.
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
        // The swallowed press leaves nothing behind: its release finds no entry in mHeld, no
        // mMouseDown and no finger id, and so sends nothing.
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
        // SDL can report a finger as a mouse too, marked SDL_TOUCH_MOUSEID. The finger events
        // already bring that touch, and taking both would double it.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        {
            engine::Vec2 p =
                mMapping.fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            // The mouse has a single touch id, so a second press without a release between has to
            // end the first touch before starting another.
            if (mMouseDown) touch(ReplayEvent::Kind::eTouchUp, kMouseTouchId, p);
            mMouseDown = true;
            touch(ReplayEvent::Kind::eTouchDown, kMouseTouchId, p);
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mMouseDown) break;
        {
            engine::Vec2 p =
                mMapping.fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            touch(ReplayEvent::Kind::eTouchMove, kMouseTouchId, p);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mMouseDown)
            break;
        {
            engine::Vec2 p =
                mMapping.fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            mMouseDown = false;
            touch(ReplayEvent::Kind::eTouchUp, kMouseTouchId, p);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(event.tfinger);
        break;
    case SDL_CONTROLLERDEVICEADDED: {
        // For an added device which is an index, while the removal, button and axis events carry
        // the instance id; mControllers is therefore keyed by the instance id.
        SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
        if (!controller) break;
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (mControllers.count(id)) {
            // SDL counts the opens of a device: this close gives back the second one and the
            // stored controller stays open.
            SDL_GameControllerClose(controller); // already open: SDL reports pads present at start twice
            break;
        }
        mControllers[id] = controller;
        engine::log("Controller connected: %s", SDL_GameControllerName(controller));
        connectedControllersChanged(controller);
        // A controller plugged in ends the wait as well, without a press.
        if (mPausedByUnplug) resumeAfterUnplug();
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = mControllers.find(event.cdevice.which);
        if (it == mControllers.end()) break;
        // The order matters: the name has to be read while the controller is open, and
        // connectedControllersChanged() counts mControllers, so it comes after the entry is gone.
        engine::log("Controller disconnected: %s", SDL_GameControllerName(it->second));
        releaseController(it->first);
        mStickX.erase(it->first);
        mStickY.erase(it->first);
        SDL_GameControllerClose(it->second);
        mControllers.erase(it);
        connectedControllersChanged(nullptr);
        // The player lost their controls mid-game: the game waits for them as when the window
        // loses focus.
        cancelTouches();
        // The flag keeps a second unplugged controller from asking for the background again.
        // Without a background action it stays unset, so no later press is swallowed.
        if (!mPausedByUnplug && mActions.enterBackground) {
            mPausedByUnplug = true;
            mActions.enterBackground();
        }
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        controllerButton(event.cbutton);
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
        // Only the first press acts, as a held key would otherwise flip the window back and forth.
        // Repeats and the release end here too, so the game does not see them.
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
    // SDL reports a held key as further presses; let through, each would make pressSource release
    // the key and press it again.
    if (key.repeat) return;
    const std::uint64_t source = keySource(sym);
    // Releases are handled before the capture is looked at, so a key pressed before a capture
    // began is still let go in the game.
    if (!down) {
        releaseSource(source);
        return;
    }
    LastInputDevice::shared().usedKeyboard();
    if (KeyCapture::isActive()) {
        // The key is the capture's; its release goes nowhere.
        mHeld[source] = 0;
        // Escape is handed over whether or not it can be bound. Any other key that cannot be bound
        // is kept from the game, and the capture does not hear of it.
        if (sym == SDLK_ESCAPE || KeyBindings::isBindableKey(sym)) KeyCapture::takeKey(sym);
        return;
    }
    pressSource(source, codeForKey(sym));
}

// Takes the same steps as handleKey: the release first, then the capture, then the press. In a
// capture the Back button has the part Escape has on the keyboard.
void InputRouter::controllerButton(const SDL_ControllerButtonEvent& event)
{
    const auto button = static_cast<SDL_GameControllerButton>(event.button);
    const std::uint64_t source = controllerSource(kButtonSource, event.which, event.button);
    if (event.type == SDL_CONTROLLERBUTTONUP) {
        releaseSource(source);
        return;
    }
    usedController(event.which);
    if (KeyCapture::isActive()) {
        mHeld[source] = 0;
        if (button == SDL_CONTROLLER_BUTTON_BACK || KeyBindings::isBindableButton(button))
            KeyCapture::takeButton(button);
        return;
    }
    pressSource(source, codeForButton(button));
}

void InputRouter::usedController(SDL_JoystickID id)
{
    auto controller = mControllers.find(id);
    LastInputDevice::shared().usedGamepad(controller == mControllers.end() ? LastInputDevice::Family::eXbox
                                                                           : familyOf(controller->second));
}

// Reports the family of the controller just plugged in, else of the first one still connected,
// else the family known so far, so unplugging the last one does not change it. Call it after
// mControllers has changed, as the count is taken from there.
void InputRouter::connectedControllersChanged(SDL_GameController* plugged)
{
    LastInputDevice& device = LastInputDevice::shared();
    LastInputDevice::Family family = device.family();
    if (plugged)
        family = familyOf(plugged);
    else if (!mControllers.empty())
        family = familyOf(mControllers.begin()->second);
    device.connectedChanged(static_cast<int>(mControllers.size()), family);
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
        // Minimizing can bring several of these events in a row, so the host may be asked for the
        // background more than once.
        if (!mFollowFocus) break;
        cancelTouches();
        if (mActions.enterBackground) mActions.enterBackground();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        if (!mFollowFocus) break;
        // Focus coming back resumes the game by itself. Left set, the flag would swallow the
        // player's next press.
        mPausedByUnplug = false;
        if (mActions.enterForeground) mActions.enterForeground();
        break;
    default:
        break;
    }
}

// Gives a finger a small touch id in place of SDL's own. With ids 1 and 2 in use, lifting the
// first frees 1 for the next finger. Without create an unknown finger gives -1, as happens to one
// whose touch was cancelled while it was still down.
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
    // SDL gives finger positions as fractions of the window, not in its points as for the mouse,
    // hence the other mapping.
    engine::Vec2 p = mMapping.fromFraction(finger.x, finger.y);
    if (finger.type == SDL_FINGERDOWN) {
        touch(ReplayEvent::Kind::eTouchDown, fingerSlot(finger.fingerId, true), p);
        return;
    }
    int id = fingerSlot(finger.fingerId, false);
    if (id < 0) return;
    if (finger.type == SDL_FINGERMOTION) {
        touch(ReplayEvent::Kind::eTouchMove, id, p);
    } else {
        // The touch ends under its id before the entry is erased and the id can go to another
        // finger.
        touch(ReplayEvent::Kind::eTouchUp, id, p);
        mFingers.erase(finger.fingerId);
    }
}

// Turns the left stick into arrow presses, each axis on its own. Between the two thresholds the
// last direction stays: 17000 presses, 12000 keeps holding, 7999 lets go, and 12000 again does not
// press. A stick trembling around one threshold thus sends no burst of presses.
void InputRouter::handleAxis(const SDL_ControllerAxisEvent& axis)
{
    bool horizontal = axis.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!horizontal && axis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    // A reference into the map, so setting held below stores the direction. A controller not seen
    // yet starts at 0, centred.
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
    // The stick's directions are the arrow keys (stick up is negative y).
    const SDL_Keycode negativeKey = horizontal ? SDLK_LEFT : SDLK_UP;
    const SDL_Keycode positiveKey = horizontal ? SDLK_RIGHT : SDLK_DOWN;
    // Directions are numbered left 0, right 1, up 2, down 3, so the two axes of one stick can be
    // held at once without sharing an entry.
    const std::uint64_t negativeSource = controllerSource(kStickSource, axis.which, horizontal ? 0 : 2);
    const std::uint64_t positiveSource = controllerSource(kStickSource, axis.which, horizontal ? 1 : 3);
    // The old direction is let go before the new one is pressed: a jump from 20000 to -20000 in
    // one event releases right and then presses left.
    if (held < 0) releaseSource(negativeSource);
    if (held > 0) releaseSource(positiveSource);
    held = direction;
    if (held == 0) return;
    usedController(axis.which);
    const std::uint64_t source = held < 0 ? negativeSource : positiveSource;
    if (KeyCapture::isActive())
        mHeld[source] = 0; // a stick cannot be bound: it only keeps its push from the game
    else
        pressSource(source, codeForKey(held < 0 ? negativeKey : positiveKey));
}

// Forgets the mouse button and the fingers, so later moves and releases of these touches are
// dropped by handle() and handleFinger(). Keys and buttons in mHeld are left alone and wait for
// their own release.
void InputRouter::cancelTouches()
{
    mMouseDown = false;
    mFingers.clear();
    observe(ReplayEvent::Kind::eTouchCancelAll);
    touches().cancelAll();
}

} // namespace desktop
