/*
 * Runs the real desktop host without a window on a scratch data folder and checks what key and
 * button presses do to the controls panel, the stored bindings and the two games. A test calls
 * start(), which puts a stored text in place for start-up to read, runs some frames and makes a
 * router; tap() then hands key events to that router and frames() gives the scenes time to react.
 * The bindings and the last-used device are shared by the whole process, so the fixture resets
 * both before and after each test. stop() has to come before the data folder is removed and before
 * the host is started again.
 */
#include "desktop/game/ControlsPanel.h"

#include "Classes/flappy/FlappyScene.h"
#include "Classes/progress/GameApi.h"
#include "Classes/run/ControlHintLabel.h"
#include "Classes/run/GameScene.h"
#include "desktop/HostApp.h"
#include "desktop/InputRouter.h"
#include "desktop/KeyBindings.h"
#include "desktop/KeyCapture.h"
#include "desktop/LastInputDevice.h"
#include "desktop/ScreenRegistry.h"
#include "desktop/game/GameScreens.h"
#include "desktop/game/KeyBindingsStore.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/MenuNavigator.h"
#include "engine/scene/Scene.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

// The controls panel and the bindings in the real program, headless: binding and its refusal,
// the reset, the store and what start-up makes of it, and a rebound key reaching the run.

namespace desktop {
namespace {

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The 0 leaves a driver already chosen in the environment alone; otherwise the dummy
        // driver makes a sound device unnecessary.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
#ifndef HOPLARK_TEST_ASSETS
        GTEST_SKIP() << "the build makes no assets";
#else
        if (!engine::FileUtils::getInstance().isDirectoryExist(HOPLARK_TEST_ASSETS))
            GTEST_SKIP() << "no generated assets in " << HOPLARK_TEST_ASSETS;
        mOptions.assetsDir = HOPLARK_TEST_ASSETS;
#endif
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char folder[] = "/tmp/hoplark-controls-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        mFolder = folder;
        mOptions.headless = true;
        mOptions.dataDir = mFolder;
        mOptions.frames = 1000;
        KeyBindings::shared().resetToDefaults();
        LastInputDevice::shared().reset();
    }
    void TearDown() override
    {
        // The host goes first, while its data folder still exists; the shared state is reset only
        // once nothing is running on it.
        stop();
        KeyBindings::shared().resetToDefaults();
        LastInputDevice::shared().reset();
        // TearDown also runs after a skipped SetUp, when no folder was made and there is nothing
        // to remove.
        if (mFolder.empty()) return;
        // rmdir takes only an empty folder, so the store's file has to go before it.
        std::remove((mFolder + "/store.sqlite").c_str());
        rmdir(mFolder.c_str());
    }

    // Starts the host on a screen with the bindings stored as given (nothing for none).
    bool start(const char* screen, const char* stored = nullptr)
    {
        mOptions.start = screen;
        // A new registry for each start, so that a hook from an earlier start cannot write its own
        // text again when one test starts the host several times.
        mScreens = ScreenRegistry();
        // The hook keeps the pointer and not the text, so the string must live until start-up has
        // run it; the tests pass literals.
        mScreens.addStartHook([stored] {
            if (stored) GameApi::sharedGameApi()->setStringForKey(KeyBindingsStore::kKey, stored);
        });
        registerGameScreens(mScreens);
        mApp = std::make_unique<HostApp>(mOptions, mScreens);
        // The tests take false for a missing GL context and skip; mApp stays set, and TearDown's
        // stop() clears it away.
        if (!mApp->start()) return false;
        frames(30);
        // Empty actions and mapping are enough here, as tap() sends only keys and calls handle()
        // directly, past SDL's event queue.
        mRouter = std::make_unique<InputRouter>(InputRouter::HostActions(), InputRouter::PointMapping());
        return true;
    }
    void stop()
    {
        // Both pointers may already be null: a test that stops the host itself has stop() called
        // again by TearDown.
        mRouter.reset();
        if (mApp) mApp->shutdown();
        mApp.reset();
    }
    void frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
            mApp->step();
    }
    // Sends the press and the release with no frame between them. A caller that looks at a scene
    // afterwards has to run frames() first, while the panel's message can be read at once.
    void tap(SDL_Keycode key)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        mRouter->handle(event);
        event.type = event.key.type = SDL_KEYUP;
        mRouter->handle(event);
    }
    // The fallback text tells a store that was never written from one that holds bindings.
    static std::string stored()
    {
        return GameApi::sharedGameApi()->getStringForKey(KeyBindingsStore::kKey, "(none)");
    }
    // Looks only at the direct children of the running scene; null when no scene runs or none of
    // them is a GameScene.
    static GameScene* run()
    {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (scene)
            for (engine::Node* child : scene->getChildren())
                if (auto* game = dynamic_cast<GameScene*>(child)) return game;
        return nullptr;
    }

    HostOptions mOptions;
    ScreenRegistry mScreens;
    std::unique_ptr<HostApp> mApp;
    std::unique_ptr<InputRouter> mRouter;
    std::string mFolder;
};

TEST_F(ControlsTest, APickedActionTakesThePressedKeyOrNamesTheActionHoldingIt)
{
    if (!start("controls")) GTEST_SKIP() << "no GL context";
    ControlsPanel* panel = ControlsPanel::sControlsPanel;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->keysText(KeyBindings::eJump), "Up, W, Space");
    EXPECT_EQ(panel->buttonText(KeyBindings::ePause), "Start");

    panel->menuKeyCallback(KeyBindings::eJump);
    EXPECT_EQ(panel->message(), "Press a key for Jump... (Escape cancels)");
    tap(SDLK_s);
    EXPECT_EQ(panel->message(), "S is already bound to Slide");
    EXPECT_EQ(panel->keysText(KeyBindings::eJump), "Up, W, Space");
    EXPECT_EQ(stored(), "(none)") << "a refusal stores nothing";

    // The action is picked again for every attempt. One new key replaces the whole list, so Up, W
    // and Space all give way to J, while the button stays: the stored entry becomes "jump=J:a;".
    panel->menuKeyCallback(KeyBindings::eJump);
    tap(SDLK_j);
    EXPECT_EQ(panel->message(), "Jump: J");
    EXPECT_EQ(panel->keysText(KeyBindings::eJump), "J");
    EXPECT_NE(stored().find("jump=J:a;"), std::string::npos) << stored();

    panel->menuButtonCallback(KeyBindings::ePause);
    EXPECT_EQ(panel->message(), "Press a button for Pause... (Escape cancels)");
    // Given straight to the capture, since tap() can only make key events. A is the default of
    // both Jump and Flap, and the refusal names Jump.
    KeyCapture::takeButton(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(panel->message(), "A is already bound to Jump");
    panel->menuButtonCallback(KeyBindings::ePause);
    KeyCapture::takeButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_EQ(panel->buttonText(KeyBindings::ePause), "LB");

    panel->menuKeyCallback(KeyBindings::eSlide);
    tap(SDLK_ESCAPE);
    EXPECT_EQ(panel->message(), "Slide is unchanged");
    EXPECT_FALSE(panel->isWaitingForPress());
    EXPECT_NE(ControlsPanel::sControlsPanel, nullptr) << "the Escape that cancels closes nothing";

    // The arrows still steer the panel's buttons, though none of them is bound any more.
    ASSERT_EQ(KeyBindings::shared().bindKey(KeyBindings::eSlide, SDLK_k), KeyBindings::kActionCount);
    // With the focus cleared first, a focused item after the tap can only have come from the Down
    // key.
    engine::MenuNavigator::getInstance()->clearFocus();
    tap(SDLK_DOWN);
    EXPECT_NE(engine::MenuNavigator::getInstance()->getFocused(), nullptr);

    panel->menuResetCallback(nullptr);
    EXPECT_TRUE(KeyBindings::shared() == KeyBindings());
    // The reset writes the defaults out in full; it does not erase the entry, which would read
    // "(none)" here.
    EXPECT_EQ(stored(), KeyBindings().toStored());
    EXPECT_EQ(panel->message(), "Back to the defaults");
}

TEST_F(ControlsTest, TheStoredBindingsAreRestoredAtStartAndUnreadableOnesFallBackWithAWarning)
{
    // A null warning means the log is not looked at for that case.
    struct Case {
        const char* stored;
        const char* jumpKey; // the jump's first key after start-up
        const char* warning;
    };
    const Case cases[] = {
        {"jump=J:a;toggle=K:leftshoulder", "J", nullptr},
        {"jump=Nonsense:a", "Up", "unknown key \"Nonsense\" for jump"},
        {"garbage", "Up", "ignoring the stored entry \"garbage\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Capturing begins before start(), because the warnings are logged while start-up reads
        // the store.
        engine::testing::LogCapture log;
        if (!start("controls", c.stored)) GTEST_SKIP() << "no GL context";
        ControlsPanel* panel = ControlsPanel::sControlsPanel;
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(KeyBindings::keyName(KeyBindings::shared().binding(KeyBindings::eJump).keys.front()),
                  c.jumpKey);
        if (c.warning) {
            EXPECT_TRUE(log.contains(c.warning));
        }
        // The host must be down before the next case makes another. The shared bindings are not
        // reset here: the first case leaves Jump on J, so the Up wanted by the second shows that
        // start-up replaces what was there.
        stop();
    }
}

// In the run: the toggle bound to K toggles from K and no longer from Q, and its hint beside
// the button follows the binding and the device.
TEST_F(ControlsTest, AReboundKeyReachesTheRunAndItsHintFollows)
{
    if (!start("run", "toggle=K:leftshoulder")) GTEST_SKIP() << "no GL context";
    GameScene* game = run();
    ASSERT_NE(game, nullptr);
    frames(60);
    // Walks the running scene's whole tree with its own stack, as the hint may sit at any depth,
    // and compares the text exactly.
    auto hintShown = [](const std::string& text) {
        std::vector<engine::Node*> open{engine::Director::getInstance()->getRunningScene()};
        while (!open.empty()) {
            engine::Node* node = open.back();
            open.pop_back();
            if (auto* hint = dynamic_cast<ControlHintLabel*>(node); hint && hint->getString() == text)
                return true;
            for (engine::Node* child : node->getChildren())
                open.push_back(child);
        }
        return false;
    };
    EXPECT_TRUE(hintShown("K"));
    EXPECT_FALSE(hintShown("Q"));

    // Only a change of the current power-up is tested, not which one follows: Q has to leave it as
    // it was, K has to move it on.
    const GamePowerUp first = game->getCurrentPowerUp();
    tap(SDLK_q);
    frames(2);
    EXPECT_EQ(game->getCurrentPowerUp(), first) << "Q is no longer the toggle";
    tap(SDLK_k);
    frames(2);
    EXPECT_NE(game->getCurrentPowerUp(), first);

    // Connecting a controller counts as using it, so the hint turns from the key K to the left
    // shoulder's PlayStation name, L1. The frame after it lets the label take up the new text.
    LastInputDevice::shared().connectedChanged(1, LastInputDevice::Family::ePlayStation);
    frames(1);
    EXPECT_TRUE(hintShown("L1"));
    EXPECT_FALSE(hintShown("K"));
}

// The flappy game takes the flap's keys: a rebound flap starts it from its key, not from the
// runner's jump keys it no longer shares.
TEST_F(ControlsTest, TheFlappyGameStartsFromTheReboundFlapKey)
{
    if (!start("flappy", "flap=J:a")) GTEST_SKIP() << "no GL context";
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    FlappyScene* flappy = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<FlappyScene*>(child)) flappy = found;
    ASSERT_NE(flappy, nullptr);
    frames(30);
    // Makes sure the thirty frames alone did not start the game, or the checks below would prove
    // nothing.
    ASSERT_FALSE(flappy->isStarted());
    // Space and Up are default keys of the flap and of the runner's jump. The stored entry took
    // them from the flap, and the jump's hold on them must not count in this game.
    tap(SDLK_SPACE);
    tap(SDLK_UP);
    frames(2);
    EXPECT_FALSE(flappy->isStarted());
    tap(SDLK_j);
    frames(2);
    EXPECT_TRUE(flappy->isStarted());
}

} // namespace
} // namespace desktop
