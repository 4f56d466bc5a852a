/*
 * Adds the front end's screens to the registry, each as a name, a description and a factory.
 * Registering builds no screen: a scene is made when its factory is called, right after the stored
 * sound setting is applied. The dialog entries share one helper that fixes the kinds their
 * showcase runs through.
 */
#include "desktop/game/FrontendScreens.h"

#include "Classes/frontend/AboutScene.h"
#include "Classes/frontend/StatsScene.h"
#include "Classes/kit/SoundPlayer.h"
#include "desktop/ScreenRegistry.h"
#include "desktop/game/DialogShowcase.h"
#include "desktop/game/SettingsScreen.h"

namespace desktop {

namespace {

template <class Make> ScreenRegistry::Factory screen(Make make)
{
    // The callable is captured by value because the factory is called after this function has
    // returned.
    return [make] {
        SoundPlayer::applyStoredSoundSetting();
        return make();
    };
}

ScreenRegistry::Factory dialogs(std::vector<DialogShowcase::Kind> kinds)
{
    // The list is held in the closure and copied for each scene, so calling the factory again
    // starts from the same kinds.
    return screen([kinds] { return DialogShowcase::scene(kinds); });
}

} // namespace

void registerFrontendScreens(ScreenRegistry& registry)
{
    registry.add("about", "the about screen: the makers, the characters and the credits",
                 screen([] { return AboutScene::scene(); }));
    registry.add("stats", "the statistics screen: the stored figures",
                 screen([] { return StatsScene::scene(); }));
    registry.add("settings", "the settings panel with its toggles, and the ways to about and stats",
                 screen([] { return SettingsScreen::scene(); }));
    registry.add(
        "settings-desktop",
        "the settings panel with the desktop's own settings (volumes, reduced motion, controls) over it",
        screen([] { return SettingsScreen::scene(SettingsScreen::Over::eDesktopPanel); }));
    registry.add("controls", "the desktop settings' controls: every action's key and gamepad button",
                 screen([] { return SettingsScreen::scene(SettingsScreen::Over::eControls); }));
    // The empty braces make an empty list, which DialogShowcase::init fills with all five kinds.
    registry.add("dialogs", "every kind of dialog in turn over a run", dialogs({}));
    registry.add("dialog-yesno", "a question with yes and no over a run", dialogs({DialogShowcase::eYesNo}));
    registry.add("dialog-ok", "a message with one button over a run", dialogs({DialogShowcase::eOk}));
    registry.add("dialog-loading", "a loading note without buttons over a run",
                 dialogs({DialogShowcase::eLoading}));
    registry.add("dialog-mission", "the missions over a run (not modal)",
                 dialogs({DialogShowcase::eMission}));
    registry.add("dialog-powerup", "a new power-up over a run (not modal)",
                 dialogs({DialogShowcase::ePowerUp}));
}

} // namespace desktop
