#include "desktop/InputRouter.h"

#include "desktop/KeyBindings.h"
#include "desktop/KeyCapture.h"
#include "desktop/LastInputDevice.h"

#include "engine/core/Director.h"
#include "engine/core/KeyCode.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDispatcher.h"
#include "tests/support/HeadlessDirector.h"

#include <string>
#include <vector>

namespace desktop {
namespace {

using engine::Vec2;

// Writes down what reaches the engine's dispatchers, one line per event.
struct Recorder : engine::KeypadDelegate, engine::TouchDelegate {
    std::vector<std::string> lines;
    void keyBackClicked() override { lines.push_back("back"); }
    void keyMenuClicked() override { lines.push_back("menu"); }
    void keyPressed(int code) override { lines.push_back("press " + std::to_string(code)); }
    void keyReleased(int code) override { lines.push_back("release " + std::to_string(code)); }
    void touches(const char* phase, const engine::TouchSet& set)
    {
        for (engine::Touch* t : set)
            lines.push_back(std::string(phase) + " " + std::to_string(t->getId()) + " " +
                            std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                            std::to_string(static_cast<int>(t->getLocation().y)));
    }
    void onTouchesBegan(const engine::TouchSet& s) override { touches("began", s); }
    void onTouchesMoved(const engine::TouchSet& s) override { touches("moved", s); }
    void onTouchesEnded(const engine::TouchSet& s) override { touches("ended", s); }
    void onTouchesCancelled(const engine::TouchSet& s) override { touches("cancelled", s); }
};

class InputRouterTest : public engine::testing::HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        KeyBindings::shared().resetToDefaults();
        LastInputDevice::shared().reset();
        KeyCapture::abandon();
        director().getKeypadDispatcher()->addDelegate(&recorder);
        director().getTouchDispatcher()->addStandardDelegate(&recorder, 0);
        InputRouter::HostActions actions;
        actions.quit = [this] { host.push_back("quit"); };
        actions.toggleFullscreen = [this] { host.push_back("fullscreen"); };
        actions.loseContext = [this] { host.push_back("lose context"); };
        actions.enterBackground = [this] { host.push_back("background"); };
        actions.enterForeground = [this] { host.push_back("foreground"); };
        actions.drawableResized = [this] { host.push_back("resized"); };
        actions.saveScreenshot = [this] { host.push_back("screenshot"); };
        // Window units are halved into view points; fractions are of a 200 x 100 view, y up.
        InputRouter::PointMapping mapping;
        mapping.fromWindow = [](float x, float y) { return Vec2(x / 2.f, 100.f - y / 2.f); };
        mapping.fromFraction = [](float x, float y) { return Vec2(x * 200.f, 100.f - y * 100.f); };
        router = std::make_unique<InputRouter>(actions, mapping);
    }
    void TearDown() override
    {
        InputRouter::setGameProbe(nullptr);
        KeyBindings::shared().resetToDefaults();
        KeyCapture::abandon();
        router.reset();
        director().getKeypadDispatcher()->removeDelegate(&recorder);
        director().getTouchDispatcher()->removeDelegate(&recorder);
        HeadlessTest::TearDown();
    }

    void key(Uint32 type, SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0)
    {
        SDL_Event e{};
        e.type = type;
        e.key.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        router->handle(e);
    }
    void tap(SDL_Keycode sym, Uint16 mod = 0)
    {
        key(SDL_KEYDOWN, sym, mod);
        key(SDL_KEYUP, sym, mod);
    }
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.type = type;
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        router->handle(e);
    }
    void finger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        router->handle(e);
    }
    void window(Uint8 what)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        router->handle(e);
    }
    void controller(Uint32 type, Uint8 button)
    {
        SDL_Event e{};
        e.type = type;
        e.cbutton.which = 3;
        e.cbutton.button = button;
        router->handle(e);
    }
    void axis(Uint8 which, Sint16 value)
    {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 3;
        e.caxis.axis = which;
        e.caxis.value = value;
        router->handle(e);
    }
    std::vector<std::string> take()
    {
        auto lines = recorder.lines;
        recorder.lines.clear();
        return lines;
    }

    Recorder recorder;
    std::vector<std::string> host;
    std::unique_ptr<InputRouter> router;
};

using Lines = std::vector<std::string>;

// Up and Space are bound to the jump: they go as the run's jump key, W.
TEST_F(InputRouterTest, EscapeAndBackspaceAreTheBackKeyOtherKeysArePressesAndReleases)
{
    tap(SDLK_ESCAPE);
    tap(SDLK_BACKSPACE);
    tap(SDLK_a);
    tap(SDLK_UP);
    key(SDL_KEYDOWN, SDLK_SPACE);
    key(SDL_KEYDOWN, SDLK_SPACE, 0, 1); // auto-repeat: not a new press
    key(SDL_KEYUP, SDLK_SPACE);
    tap(SDLK_MENU);
    tap(SDLK_CAPSLOCK); // no engine code: nothing
    EXPECT_EQ(take(), (Lines{"back", "back", "press 65", "release 65", "press 87", "release 87", "press 87",
                             "release 87", "menu"}));
    EXPECT_TRUE(host.empty());
}

TEST_F(InputRouterTest, TheHostsKeysDoNotReachTheGame)
{
    tap(SDLK_F11);
    tap(SDLK_RETURN, KMOD_LALT);
    tap(SDLK_F9);
    tap(SDLK_F12);
    key(SDL_KEYDOWN, SDLK_F11, 0, 1); // held: no second toggle
    key(SDL_KEYDOWN, SDLK_F12, 0, 1);
    EXPECT_EQ(host, (Lines{"fullscreen", "fullscreen", "lose context", "screenshot"}));
    EXPECT_TRUE(take().empty());
    tap(SDLK_RETURN); // plain Enter is the game's
    EXPECT_EQ(take(), (Lines{"press 13", "release 13"}));
}

TEST_F(InputRouterTest, TheLeftMouseButtonIsFingerZero)
{
    mouse(SDL_MOUSEMOTION, 10, 10); // not pressed: no touch
    mouse(SDL_MOUSEBUTTONDOWN, 100, 60);
    mouse(SDL_MOUSEMOTION, 120, 60);
    mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT); // other buttons are not touches
    mouse(SDL_MOUSEBUTTONUP, 140, 80);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID); // SDL's copy of a finger
    EXPECT_EQ(take(), (Lines{"began 0 50,70", "moved 0 60,70", "ended 0 70,60"}));
}

TEST_F(InputRouterTest, FingersAreTouchesOfTheirOwnAndLiftIndependently)
{
    finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 2002, 0.75f, 0.5f);
    finger(SDL_FINGERMOTION, 2002, 0.75f, 0.25f);
    finger(SDL_FINGERUP, 1001, 0.25f, 0.5f);
    finger(SDL_FINGERMOTION, 1001, 0.5f, 0.5f); // lifted: ignored
    finger(SDL_FINGERDOWN, 3003, 0.5f, 0.0f);   // takes the free id again
    finger(SDL_FINGERUP, 2002, 0.75f, 0.25f);
    EXPECT_EQ(take(), (Lines{"began 1 50,50", "began 2 150,50", "moved 2 150,75", "ended 1 50,50",
                             "began 1 100,100", "ended 2 150,75"}));
}

TEST_F(InputRouterTest, ControllerButtonsAndTheStickBecomeKeys)
{
    controller(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    controller(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
    controller(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B);
    controller(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B);
    controller(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_BACK);
    controller(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_BACK);
    // A and B are bound to the jump and the slide: they go as the run's W and S.
    EXPECT_EQ(take(), (Lines{"press 87", "release 87", "press 83", "release 83", "back"}));

    // X, Y and the right shoulder: the runner's power-up button, toggle and udder power.
    controller(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X);
    controller(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y);
    controller(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(take(),
              (Lines{"press " + std::to_string(engine::eKeyE), "press " + std::to_string(engine::eKeyQ),
                     "press " + std::to_string(engine::eKeyF)}));

    const std::string left = std::to_string(engine::eKeyLeft), right = std::to_string(engine::eKeyRight);
    axis(SDL_CONTROLLER_AXIS_LEFTX, -20000); // pushed left
    axis(SDL_CONTROLLER_AXIS_LEFTX, -12000); // between the thresholds: still held
    axis(SDL_CONTROLLER_AXIS_LEFTX, 20000);  // straight across
    axis(SDL_CONTROLLER_AXIS_LEFTX, 1000);   // back to the middle
    axis(SDL_CONTROLLER_AXIS_RIGHTX, 30000); // the right stick is not used
    EXPECT_EQ(take(), (Lines{"press " + left, "release " + left, "press " + right, "release " + right}));
}

// A key or button bound anew goes as its action's key; the keys and buttons it had, bound to
// nothing now, go nowhere, though the game would have taken them for the action.
TEST_F(InputRouterTest, ReboundKeysAndButtonsGoAsTheirActionAndTheOldOnesNowhere)
{
    KeyBindings& bindings = KeyBindings::shared();
    ASSERT_EQ(bindings.bindKey(KeyBindings::eJump, SDLK_j), KeyBindings::kActionCount);
    ASSERT_EQ(bindings.bindKey(KeyBindings::ePause, SDLK_k), KeyBindings::kActionCount);
    ASSERT_EQ(bindings.bindButton(KeyBindings::eToggle, SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
              KeyBindings::kActionCount);
    ASSERT_EQ(bindings.bindButton(KeyBindings::eJump, SDL_CONTROLLER_BUTTON_Y), KeyBindings::kActionCount);
    for (SDL_Keycode old : {SDLK_UP, SDLK_w, SDLK_SPACE, SDLK_p})
        tap(old);
    controller(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    controller(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
    controller(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP); // the Up arrow, unbound now
    EXPECT_TRUE(take().empty());
    tap(SDLK_j);
    tap(SDLK_k);
    tap(SDLK_s); // untouched: still the slide
    controller(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y);
    controller(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_EQ(take(), (Lines{"press 87", "release 87", "press 80", "release 80", "press 83", "release 83",
                             "press 87", "press 81"}));
    tap(SDLK_LEFT); // keys no action takes are the game's as before
    EXPECT_EQ(take(), (Lines{"press " + std::to_string(engine::eKeyLeft),
                             "release " + std::to_string(engine::eKeyLeft)}));
}

// A key held while the bindings change lets go of what it pressed.
TEST_F(InputRouterTest, AReleaseSendsWhatThePressSent)
{
    key(SDL_KEYDOWN, SDLK_e);
    ASSERT_EQ(KeyBindings::shared().bindKey(KeyBindings::ePowerUp, SDLK_g), KeyBindings::kActionCount);
    key(SDL_KEYUP, SDLK_e);
    EXPECT_EQ(take(), (Lines{"press 69", "release 69"}));
}

TEST_F(InputRouterTest, TheFlappyGameTakesTheFlapsBindingsAndNotTheRunnersJump)
{
    KeyBindings& bindings = KeyBindings::shared();
    ASSERT_EQ(bindings.bindKey(KeyBindings::eJump, SDLK_j), KeyBindings::kActionCount);
    ASSERT_EQ(bindings.bindKey(KeyBindings::eFlap, SDLK_UP), KeyBindings::kActionCount);
    InputRouter::setGameProbe([] { return KeyBindings::Game::eFlappy; });
    tap(SDLK_UP);
    tap(SDLK_j);     // the runner's jump: a plain key in the flappy game
    tap(SDLK_SPACE); // the flap's before: nothing now
    tap(SDLK_p);     // the pause lives in both games
    EXPECT_EQ(take(), (Lines{"press 87", "release 87", "press 74", "release 74", "press 80", "release 80"}));
}

// While a capture is on the next press is its own: the game hears neither it nor its release.
TEST_F(InputRouterTest, ACaptureTakesTheNextPressInsteadOfTheGame)
{
    std::vector<std::string> captured;
    auto capture = [&captured] {
        KeyCapture::begin([&captured](const KeyCapture::Result& result) {
            switch (result.kind) {
            case KeyCapture::Result::Kind::eKey:
                captured.push_back("key " + KeyBindings::keyName(result.key));
                break;
            case KeyCapture::Result::Kind::eButton:
                captured.push_back("button " + std::to_string(result.button));
                break;
            case KeyCapture::Result::Kind::eCancelled:
                captured.push_back("cancelled");
                break;
            }
        });
    };
    capture();
    tap(SDLK_BACKSPACE); // the back key cannot be bound: still waiting
    tap(SDLK_j);
    tap(SDLK_j); // the capture is over: the game's again
    capture();
    tap(SDLK_ESCAPE);
    capture();
    controller(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT); // not bindable
    controller(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X);
    controller(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_X);
    capture();
    controller(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_EQ(captured, (Lines{"key J", "cancelled", "button " + std::to_string(SDL_CONTROLLER_BUTTON_X),
                               "cancelled"}));
    EXPECT_EQ(take(), (Lines{"press 74", "release 74"}));
    EXPECT_FALSE(KeyCapture::isActive());
}

TEST_F(InputRouterTest, LosingFocusCancelsTouchesAndGoesToTheBackground)
{
    mouse(SDL_MOUSEBUTTONDOWN, 100, 60);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    window(SDL_WINDOWEVENT_SIZE_CHANGED);
    EXPECT_EQ(take(), (Lines{"began 0 50,70", "cancelled 0 50,70"}));
    EXPECT_EQ(host, (Lines{"background", "foreground", "resized"}));
    mouse(SDL_MOUSEBUTTONUP, 100, 60); // the cancelled press ends nothing
    EXPECT_TRUE(take().empty());

    host.clear();
    router->setFollowWindowFocus(false); // headless runs
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(host.empty());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    router->handle(quit);
    EXPECT_EQ(host, (Lines{"quit"}));
}

// A virtual gamepad plugged in and pulled out: the game goes to the background, and the next
// press of anything (which acts on nothing else) or a controller plugged in brings it back.
TEST_F(InputRouterTest, AControllerUnpluggedSendsTheGameToTheBackgroundUntilThePlayerPresses)
{
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
    auto plugIn = [this] {
        const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                                     SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        SDL_Event added{};
        added.type = SDL_CONTROLLERDEVICEADDED;
        added.cdevice.which = device;
        router->handle(added);
        return device;
    };
    auto pullOut = [this](int device) {
        SDL_Event removed{};
        removed.type = SDL_CONTROLLERDEVICEREMOVED;
        removed.cdevice.which = SDL_JoystickGetDeviceInstanceID(device);
        router->handle(removed);
        SDL_JoystickDetachVirtual(device);
    };
    const int pad = plugIn();
    if (pad < 0 || !SDL_IsGameController(pad)) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        GTEST_SKIP() << "no virtual gamepad: " << SDL_GetError();
    }
    EXPECT_TRUE(LastInputDevice::shared().showsGamepad()) << "a controller plugged in is the player's device";
    tap(SDLK_a);
    EXPECT_FALSE(LastInputDevice::shared().showsGamepad());
    controller(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(LastInputDevice::shared().showsGamepad());
    take();
    mouse(SDL_MOUSEBUTTONDOWN, 100, 60);
    pullOut(pad);
    EXPECT_FALSE(LastInputDevice::shared().showsGamepad());
    EXPECT_EQ(host, (Lines{"background"}));
    EXPECT_EQ(take(), (Lines{"began 0 50,70", "cancelled 0 50,70"}));
    key(SDL_KEYUP, SDLK_a); // a release is no press (and of no key pressed: it goes nowhere)
    tap(SDLK_SPACE);        // the press resumes and its release goes nowhere either
    tap(SDLK_SPACE);        // then keys are the game's again
    EXPECT_EQ(host, (Lines{"background", "foreground"}));
    EXPECT_EQ(take(), (Lines{"press 87", "release 87"}));

    host.clear();
    const int second = plugIn();
    pullOut(second);
    const int third = plugIn();
    EXPECT_EQ(host, (Lines{"background", "foreground"}));
    pullOut(third);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

} // namespace
} // namespace desktop
