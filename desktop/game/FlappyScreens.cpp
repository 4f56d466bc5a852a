#include "desktop/game/FlappyScreens.h"

#include "Classes/flappy/FlappyScene.h"
#include "Classes/frontend/SplashScene.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/run/RunScreens.h"
#include "Classes/store/StoreScenePacks.h"
#include "desktop/ScreenRegistry.h"
#include "desktop/game/AutoFlapper.h"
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

// The flappy game played by the automatic flapper for its first seconds, then left to fall:
// the columns, a death and the score screen, for reviewing them.
class FlappyReview : public FlappyScene {
public:
    static constexpr float kFlappingTime = 25.f;

    static engine::Scene* scene()
    {
        auto* game = new FlappyReview();
        if (!game->init()) {
            delete game;
            return nullptr;
        }
        game->autorelease();
        return sceneWithRun(game);
    }
    void update(float dt) override
    {
        mElapsed += dt;
        mFlapper.flapping = mElapsed < kFlappingTime;
        auto* cow = static_cast<FlappyPlayer*>(mPlayer);
        if (cow && !mGameOver && mElapsed > kStartDelay) {
            if (!isStarted()) menuUpPressed(nullptr);
            mFlapper.play(*this, *cow);
        }
        FlappyScene::update(dt);
    }

private:
    // The welcome lines are read first.
    static constexpr float kStartDelay = 1.f;
    autoflap::AutoFlapper mFlapper;
    float mElapsed = 0.f;
};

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
    registry.add("flappy-review", "the flappy game flown by an automatic player for 25 s, then left to fall",
                 started([] { return FlappyReview::scene(); }));
}

} // namespace desktop
