#include "desktop/game/FlappyScreens.h"

#include "Classes/flappy/FlappyScene.h"
#include "Classes/frontend/SplashScene.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/run/RunScreens.h"
#include "Classes/store/StoreScenePacks.h"
#include "desktop/ScreenRegistry.h"
#include "engine/core/Director.h"
#include "engine/scene/TransitionFade.h"

namespace desktop {

namespace {

// The flappy game's more-coins button opens the coin-pack shop over the game.
void openShopFromGame(engine::Scene* game)
{
    engine::Scene* shop = StoreScenePacks::scene(eItemNone, game);
    if (!shop) return;
    engine::TransitionFade* fade = engine::TransitionFade::create(1.f, shop);
    engine::Director::getInstance()->pushScene(fade ? static_cast<engine::Scene*>(fade) : shop);
}

template <class Make> ScreenRegistry::Factory started(Make make)
{
    return [make] {
        SoundPlayer::applyStoredSoundSetting();
        return make();
    };
}

} // namespace

void registerFlappyScreens(ScreenRegistry& registry)
{
    RunScreens::setShopOpener(openShopFromGame);
    registry.add("splash", "start-up: the splash screen, then the flappy game",
                 started([] { return SplashScene::scene(); }));
    registry.add("flappy", "the flappy game: the cow flaps through the gaps of the columns",
                 started([] { return FlappyScene::scene(); }));
}

} // namespace desktop
