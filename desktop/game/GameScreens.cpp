#include "desktop/game/GameScreens.h"

#include "Classes/kit/SoundPlayer.h"
#include "Classes/online/WorkQueue.h"
#include "Classes/progress/GameApi.h"
#include "Classes/run/GameScene.h"
#include "desktop/ScreenRegistry.h"
#include "desktop/game/FrontendScreens.h"
#include "desktop/game/StoreScreens.h"

namespace desktop {

namespace {

// Stored settings that act at start-up, before the first screen: a muted game stays muted.
engine::Scene* startedGame(engine::Scene* (*makeFirstScreen)())
{
    SoundPlayer::applyStoredSoundSetting();
    return makeFirstScreen();
}

} // namespace

void registerGameScreens(ScreenRegistry& registry)
{
    registry.add("run", "the runner: the cow runs from the farmer across the farm",
                 [] { return startedGame([] { return GameScene::scene(false, 0); }); });
    registry.add("tutorial", "the runner's tutorial",
                 [] { return startedGame([] { return GameScene::scene(true, 0); }); });
    registerFrontendScreens(registry);
    registerStoreScreens(registry);
    // The worker thread ends, and lets go of the screens its works still hold, while the
    // engine they use is still there.
    registry.addShutdownHook([] { GameApi::sharedGameApi()->getWorkQueue().stop(); });
}

} // namespace desktop
