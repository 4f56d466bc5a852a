#pragma once

#include <functional>

namespace engine {
class Scene;
}

// Where the front end's screens go back to: the main menu, as after a run. The program sets
// how that screen is made; until it does, the screens that go back stay where they are (and
// log why).
class MainMenuRoute {
public:
    using SceneFactory = std::function<engine::Scene*()>;

    static void setSceneFactory(SceneFactory factory);
    // The main menu in a slide-in from the bottom of 0.25 s, replacing the running scene;
    // false when no main menu can be made.
    static bool showMainMenu();
};
