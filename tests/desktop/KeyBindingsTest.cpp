/*
 * Checks the binding table by itself, with no host or window: lookups by key and button,
 * rebinding, and the trip to the stored text and back. Two rules run through the tests. A key or
 * button may serve two actions as long as no single game has both, and kActionCount stands for "no
 * action", which a lookup gives for an unbound key and a bind call gives for success. Most tests
 * work on their own KeyBindings object and compare it with a freshly made one, which holds the
 * defaults.
 */
#include "desktop/KeyBindings.h"

#include "engine/core/KeyCode.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

// The bindings' rules: which action a key or button presses in each game, rebinding and its
// refusals, the stored form and what is made of stored values that cannot be read.

namespace desktop {
namespace {

using Action = KeyBindings::Action;
using Game = KeyBindings::Game;

TEST(KeyBindingsTest, TheDefaultsPressTheGamesActionsAsTheKeysTheGamesTake)
{
    const KeyBindings bindings;
    struct Case {
        SDL_Keycode key;
        Game game;
        Action action;
        int engineKey;
    };
    // The engine's key code follows from the action and not from the key pressed: Up and Space
    // both reach the runner as W, and Down reaches the flappy game as W because it flaps there.
    // The games therefore need not know about a rebinding.
    const Case cases[] = {
        {SDLK_UP, Game::eRunner, KeyBindings::eJump, engine::eKeyW},
        {SDLK_SPACE, Game::eRunner, KeyBindings::eJump, engine::eKeyW},
        {SDLK_s, Game::eRunner, KeyBindings::eSlide, engine::eKeyS},
        {SDLK_e, Game::eRunner, KeyBindings::ePowerUp, engine::eKeyE},
        {SDLK_q, Game::eFlappy, KeyBindings::eToggle, engine::eKeyQ},
        {SDLK_f, Game::eRunner, KeyBindings::eSquirt, engine::eKeyF},
        {SDLK_p, Game::eFlappy, KeyBindings::ePause, engine::eKeyP},
        // The flappy game flaps on the runner's jump and slide keys.
        {SDLK_DOWN, Game::eFlappy, KeyBindings::eFlap, engine::eKeyW},
        {SDLK_SPACE, Game::eFlappy, KeyBindings::eFlap, engine::eKeyW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KeyBindings::keyName(c.key));
        const Action action = bindings.actionForKey(c.key, c.game);
        ASSERT_EQ(action, c.action);
        EXPECT_EQ(KeyBindings::engineKeyCode(action), c.engineKey);
    }
    EXPECT_EQ(bindings.actionForKey(SDLK_j, Game::eRunner), KeyBindings::kActionCount);
    // The same button gives a different action in each game, which is why every lookup has to name
    // the game.
    EXPECT_EQ(bindings.actionForButton(SDL_CONTROLLER_BUTTON_A, Game::eRunner), KeyBindings::eJump);
    EXPECT_EQ(bindings.actionForButton(SDL_CONTROLLER_BUTTON_A, Game::eFlappy), KeyBindings::eFlap);
    EXPECT_EQ(bindings.actionForButton(SDL_CONTROLLER_BUTTON_START, Game::eRunner), KeyBindings::ePause);
    EXPECT_EQ(bindings.actionForButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Game::eRunner),
              KeyBindings::eSquirt);
}

TEST(KeyBindingsTest, RebindingReplacesTheKeysAndIsRefusedWhenAnotherActionOfTheGameHoldsTheKey)
{
    // The answer tells three outcomes apart: kActionCount when the key was bound, another action
    // when that one holds the key, and the action itself when the key may not be bound at all.
    struct Case {
        Action action;
        SDL_Keycode key;
        Action answer; // kActionCount: bound
    };
    const Case cases[] = {
        {KeyBindings::eJump, SDLK_j, KeyBindings::kActionCount},
        {KeyBindings::eJump, SDLK_s, KeyBindings::eSlide},
        {KeyBindings::ePause, SDLK_e, KeyBindings::ePowerUp},
        {KeyBindings::eFlap, SDLK_p, KeyBindings::ePause},          // both live in the flappy game
        {KeyBindings::eFlap, SDLK_DOWN, KeyBindings::kActionCount}, // the slide's: another game
        {KeyBindings::eSlide, SDLK_SPACE, KeyBindings::eJump},      // the flap's too, which does not count
        {KeyBindings::eSquirt, SDLK_ESCAPE, KeyBindings::eSquirt},  // the back key: never bound
        {KeyBindings::eSquirt, SDLK_F11, KeyBindings::eSquirt},     // the host's
        {KeyBindings::eJump, SDLK_r, KeyBindings::eJump},           // the replay's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(KeyBindings::displayName(c.action)) + " " + KeyBindings::keyName(c.key));
        // New defaults for each case, so that no case depends on what an earlier one bound.
        KeyBindings bindings;
        EXPECT_EQ(bindings.bindKey(c.action, c.key), c.answer);
        if (c.answer == KeyBindings::kActionCount) {
            // Binding replaces the list and does not add to it: Jump is left with J alone.
            EXPECT_EQ(bindings.binding(c.action).keys, std::vector<SDL_Keycode>{c.key});
            // The lookup needs a game the action lives in. Flap is not in the runner, where Down
            // would still answer Slide, so it is looked up in the flappy game.
            EXPECT_EQ(bindings.actionForKey(c.key, KeyBindings::livesIn(c.action, Game::eRunner)
                                                       ? Game::eRunner
                                                       : Game::eFlappy),
                      c.action);
        } else {
            EXPECT_TRUE(bindings == KeyBindings()) << "a refusal changes nothing";
        }
    }
}

TEST(KeyBindingsTest, ButtonsAreBoundLikeKeysAndTheDpadAndBackAreNotBindable)
{
    // One object is used throughout, so the order matters: Y is refused to Jump while Toggle holds
    // it, and is free once Toggle has moved to the left shoulder.
    KeyBindings bindings;
    EXPECT_EQ(bindings.bindButton(KeyBindings::eJump, SDL_CONTROLLER_BUTTON_Y), KeyBindings::eToggle);
    EXPECT_EQ(bindings.bindButton(KeyBindings::eToggle, SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
              KeyBindings::kActionCount);
    EXPECT_EQ(bindings.bindButton(KeyBindings::eJump, SDL_CONTROLLER_BUTTON_Y), KeyBindings::kActionCount);
    EXPECT_EQ(bindings.actionForButton(SDL_CONTROLLER_BUTTON_Y, Game::eRunner), KeyBindings::eJump);
    // Jump's old button answers nothing in the runner, though Flap still holds A in the other
    // game.
    EXPECT_EQ(bindings.actionForButton(SDL_CONTROLLER_BUTTON_A, Game::eRunner), KeyBindings::kActionCount);
    // B is Slide's button, but Slide and Flap share no game, so this is no conflict.
    EXPECT_EQ(bindings.bindButton(KeyBindings::eFlap, SDL_CONTROLLER_BUTTON_B), KeyBindings::kActionCount);
    for (SDL_GameControllerButton button :
         {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_GUIDE}) {
        // Getting its own action back means the button can never be bound; Pause has to keep
        // Start.
        EXPECT_EQ(bindings.bindButton(KeyBindings::ePause, button), KeyBindings::ePause);
        EXPECT_EQ(bindings.binding(KeyBindings::ePause).button, SDL_CONTROLLER_BUTTON_START);
    }
    bindings.resetToDefaults();
    EXPECT_TRUE(bindings == KeyBindings());
}

TEST(KeyBindingsTest, TheStoredFormReadsBackToTheSameBindings)
{
    KeyBindings bindings;
    // Entries are split by semicolons, and each reads action=keys:button with commas between the
    // keys. Saved settings depend on these names and this order of parts.
    EXPECT_EQ(bindings.toStored(),
              "jump=Up,W,Space:a;slide=Down,S:b;powerUp=E:x;toggle=Q:y;squirt=F:rightshoulder;"
              "pause=P:start;flap=Space,Up,W,Down,S:a");
    ASSERT_EQ(bindings.bindKey(KeyBindings::eJump, SDLK_KP_COMMA), KeyBindings::kActionCount); // "Keypad ,"
    // These keys are chosen for their names: some contain the form's own separators, a comma or a
    // semicolon, and Left Shift contains a space. Written out as they are, the separators would
    // cut an entry in two when read back.
    ASSERT_EQ(bindings.bindKey(KeyBindings::eSlide, SDLK_SEMICOLON), KeyBindings::kActionCount);
    ASSERT_EQ(bindings.bindKey(KeyBindings::ePause, SDLK_BACKSLASH), KeyBindings::kActionCount);
    ASSERT_EQ(bindings.bindKey(KeyBindings::eToggle, SDLK_LSHIFT), KeyBindings::kActionCount);
    ASSERT_EQ(bindings.bindButton(KeyBindings::ePause, SDL_CONTROLLER_BUTTON_LEFTSTICK),
              KeyBindings::kActionCount);
    // Made only now, so that it holds just what reading back logs, which has to be nothing.
    engine::testing::LogCapture log;
    const KeyBindings read = KeyBindings::fromStored(bindings.toStored());
    EXPECT_TRUE(read == bindings) << bindings.toStored();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(KeyBindings::fromStored("") == KeyBindings());
}

// What cannot be read keeps its default with a warning; what can is kept.
TEST(KeyBindingsTest, StoredGarbageFallsBackToTheDefaultsWithAWarning)
{
    struct Case {
        const char* stored;
        const char* warning;
        Action changed;  // the action read from the stored form, or kActionCount
        SDL_Keycode key; // its key then
    };
    // An entry that cannot be read loses only itself: with NoSuchKey for Jump, Slide still gets K.
    // The names dpup and Escape are refused because they may not be bound. A clash is judged after
    // the defaults have filled the gaps: "jump=E:a" is well formed, but E belongs to the power-up,
    // so everything falls back. "toggle=Q:a" fails in the same way over Jump's button.
    const Case cases[] = {
        {"jump=J:a", nullptr, KeyBindings::eJump, SDLK_j},
        {"jump=NoSuchKey:a;slide=K:b", "unknown key \"NoSuchKey\" for jump", KeyBindings::eSlide, SDLK_k},
        {"jump=J:nosuchbutton", "unknown button \"nosuchbutton\" for jump", KeyBindings::kActionCount, 0},
        {"jump=J:dpup", "unknown button \"dpup\" for jump", KeyBindings::kActionCount, 0},
        {"jump=J", "not keys:button for jump", KeyBindings::kActionCount, 0},
        {"jump=:a", "unknown key \"\" for jump", KeyBindings::kActionCount, 0},
        {"jump=Escape:a", "unknown key \"Escape\" for jump", KeyBindings::kActionCount, 0},
        {"jump=A,B,C,D,G,H:a", "too many keys for jump", KeyBindings::kActionCount, 0},
        {"dance=J:a;pause=K:start", "ignoring the stored entry \"dance=J:a\"", KeyBindings::ePause, SDLK_k},
        {"\x01\xff;;==;", "ignoring the stored entry", KeyBindings::kActionCount, 0},
        {"jump=E:a", "share a key or a button, using the defaults", KeyBindings::kActionCount, 0},
        {"toggle=Q:a", "share a key or a button, using the defaults", KeyBindings::kActionCount, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::testing::LogCapture log;
        const KeyBindings read = KeyBindings::fromStored(c.stored);
        if (c.warning) {
            EXPECT_TRUE(log.contains(c.warning));
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
        // The expected table is the defaults plus the one change, so the comparison also catches
        // an action altered by mistake. bindKey leaves the button alone, which is why the readable
        // entries name their action's default button.
        KeyBindings expected;
        if (c.changed != KeyBindings::kActionCount) {
            ASSERT_EQ(expected.bindKey(c.changed, c.key), KeyBindings::kActionCount);
        }
        EXPECT_TRUE(read == expected) << read.toStored();
    }
    engine::testing::LogCapture log;
    // A very long text without any entry must also end in the defaults and a warning.
    EXPECT_TRUE(KeyBindings::fromStored(std::string(100000, 'x')) == KeyBindings());
    EXPECT_TRUE(log.contains("using the defaults"));
}

} // namespace
} // namespace desktop
