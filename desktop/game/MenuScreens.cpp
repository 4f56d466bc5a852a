/*
 * Makes the menu scene the main menu route and registers the menu, loading, leaderboard and
 * missions screens. The missions entry is the ordinary menu with a timer that calls its missions
 * callback.
 */
#include "desktop/game/MenuScreens.h"

#include "Classes/frontend/MenuScene.h"
#include "Classes/frontend/TransitionScene.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/online/LeaderBoardScene.h"
#include "desktop/ScreenRegistry.h"
#include "engine/scene/Scene.h"

namespace desktop {

namespace {

// The menu's entrance has ended by then.
constexpr float kMissionsListDelay = 3.9f;

template <class Make> ScreenRegistry::Factory screen(Make make)
{
    // Each call applies the stored sound setting first, so the screen is already built under it.
    return [make] {
        SoundPlayer::applyStoredSoundSetting();
        return make();
    };
}

engine::Scene* menuWithMissionsList()
{
    MenuScene* menu = MenuScene::create();
    engine::Scene* scene = engine::Scene::create();
    // Without a menu the caller still gets a scene, though an empty one.
    if (!menu) return scene;
    scene->addChild(menu);
    // The timer belongs to the menu itself, the same node the lambda captures as a raw pointer. It
    // fires 3.9 seconds in.
    menu->scheduleOnce([menu](float) { menu->menuMissionsCallback(nullptr); }, "showMissionsList",
                       kMissionsListDelay);
    return scene;
}

} // namespace

void registerMenuScreens(ScreenRegistry& registry)
{
    MenuScene::installAsMainMenuRoute();
    registry.add("menu", "the main menu: the way to every screen of the game",
                 screen([] { return MenuScene::scene(); }));
    registry.add("loading", "the loading screen with the day's line, then the main menu",
                 screen([] { return TransitionScene::scene(); }));
    registry.add("leaderboard", "the leaderboard: friends' and everyone's best scores (see --server)",
                 screen([] { return LeaderBoardScene::scene(); }));
    registry.add("missions", "the main menu showing the current missions", screen(menuWithMissionsList));
}

} // namespace desktop
