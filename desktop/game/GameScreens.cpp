#include "desktop/game/GameScreens.h"

#include "Classes/flappy/FlappyScene.h"
#include "Classes/frontend/SettingsDialog.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/online/WorkQueue.h"
#include "Classes/progress/GameApi.h"
#include "Classes/run/GameScene.h"
#include "Classes/run/RunScreens.h"
#include "Classes/run/RunStateDigest.h"
#include "Classes/store/StoreScene.h"
#include "desktop/InputRouter.h"
#include "desktop/LastInputDevice.h"
#include "desktop/ScreenRegistry.h"
#include "desktop/activity/DesktopActivity.h"
#include "desktop/game/DesktopSettingsPanel.h"
#include "desktop/game/FlappyScreens.h"
#include "desktop/game/FlightRun.h"
#include "desktop/game/FrontendScreens.h"
#include "desktop/game/KeyBindingsStore.h"
#include "desktop/game/KeyHints.h"
#include "desktop/game/MenuScreens.h"
#include "desktop/game/ReviewRun.h"
#include "desktop/game/RunEndScreens.h"
#include "desktop/game/RunEventScreens.h"
#include "desktop/game/StoreScreens.h"
#include "desktop/game/VolumeLevels.h"
#include "engine/core/Director.h"
#include "engine/scene/TransitionFade.h"

namespace desktop {

namespace {

// Stored settings that act at start-up, before the first screen: a muted game stays muted.
engine::Scene* startedGame(engine::Scene* (*makeFirstScreen)())
{
    SoundPlayer::applyStoredSoundSetting();
    return makeFirstScreen();
}

// The flappy game while it is the running screen, else the runner.
KeyBindings::Game runningGame()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene)
        for (engine::Node* child : scene->getChildren())
            if (dynamic_cast<FlappyScene*>(child)) return KeyBindings::Game::eFlappy;
    return KeyBindings::Game::eRunner;
}

} // namespace

// A run's store offer opens the coin store over the run, which it goes back to.
void openStoreFromRun(VirtualGoodItem item, engine::Scene* run)
{
    pushOverRun(StoreScene::scene(item, run));
}

void registerGameScreens(ScreenRegistry& registry)
{
    RunScreens::setStoreOpener(openStoreFromRun);
    // The keys or buttons beside the run's buttons follow the bindings and the device in use;
    // the player's bindings and volume levels act from the start; the settings panel opens
    // the desktop's own.
    InputRouter::setGameProbe(runningGame);
    KeyHints::apply();
    LastInputDevice::shared().setListener(KeyHints::apply);
    registry.addStartHook([] {
        KeyBindingsStore::load();
        KeyHints::apply();
        VolumeLevels::load().apply();
    });
    registry.setStoredValues(
        [](ScreenRegistry::StoredValues& values) {
            auto* activity = dynamic_cast<DesktopActivity*>(Activity::current());
            return activity && activity->readAllValues(values);
        },
        [](const ScreenRegistry::StoredValues& values) {
            for (const auto& [key, value] : values)
                Activity::current()->setValueForKey(key, value);
        });
    registry.setStateDigest(
        [] { return RunStateDigest::describe(engine::Director::getInstance()->getRunningScene()); });
    SettingsDialog::setDesktopOpener(DesktopSettingsPanel::openOver);
    // First: the start-up flow is what runs without --start.
    registerFlappyScreens(registry);
    registry.add("run", "the runner: the cow runs from the farmer across the farm",
                 [] { return startedGame([] { return GameScene::scene(false, 0); }); });
    registry.add("tutorial", "the runner's tutorial",
                 [] { return startedGame([] { return GameScene::scene(true, 0); }); });
    registry.add("flight", "a run that starts in flight, as after a save-me (developer option)",
                 [] { return startedGame(makeFlightRun); });
    registry.add("run-review", "the runner played by an automatic cow that cannot die, to review the art",
                 [] { return startedGame(makeReviewRun); });
    registry.add("hints-gamepad", "the runner with its hints naming an Xbox-style gamepad's buttons", [] {
        LastInputDevice::shared().connectedChanged(1, LastInputDevice::Family::eXbox);
        return startedGame([] { return GameScene::scene(false, 0); });
    });
    registry.add("hints-playstation", "the runner with its hints naming a PlayStation controller's buttons",
                 [] {
                     LastInputDevice::shared().connectedChanged(1, LastInputDevice::Family::ePlayStation);
                     return startedGame([] { return GameScene::scene(false, 0); });
                 });
    registerRunEndScreens(registry);
    registerRunEventScreens(registry);
    registerFrontendScreens(registry);
    registerStoreScreens(registry);
    registerMenuScreens(registry);
    // The worker thread ends, and lets go of the screens its works still hold, while the
    // engine they use is still there.
    registry.addShutdownHook([] { GameApi::sharedGameApi()->getWorkQueue().stop(); });
}

} // namespace desktop
