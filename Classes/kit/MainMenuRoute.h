#pragma once

#include <functional>

namespace engine {
class Scene;
}

// Where the front end's screens go back to: the main menu, as after a run, and the main menu's
// way out of the game. The program sets how that screen is made and how the game ends; until
// it does, the screens that go back stay where they are (and log why), and leaving ends the
// engine.
class MainMenuRoute {
public:
    using SceneFactory = std::function<engine::Scene*()>;
    using ExitHandler = std::function<void()>;

    static void setSceneFactory(SceneFactory factory);
    static void setExitHandler(ExitHandler handler);
    // Leaves the game as the main menu's exit does.
    static void exitGame();
    // The main menu in a slide-in from the bottom of 0.25 s, replacing the running scene;
    // false when no main menu can be made.
    static bool showMainMenu();
};
