/*
 * Brings a real run to its paused, save-me or score state without play, and offers pushOverRun for
 * laying a screen over a run. Once the enter transition ends, a short timer calls show, which
 * either opens the pause menu or sends the cow through the normal death path. The overridden
 * statistics methods supply sample figures on that path.
 */
#include "desktop/game/RunEndScreens.h"

#include "Classes/kit/SoundPlayer.h"
#include "Classes/run/GameScene.h"
#include "desktop/ScreenRegistry.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

namespace desktop {

namespace {

constexpr float kScreenFade = 1.f;
constexpr float kShowDelay = 0.3f;

// A run that, once on screen, opens one of its end-of-run states by itself.
class RunEndShowcase : public GameScene {
public:
    enum Kind { ePaused, eSaveMe, eScore };

    RunEndShowcase(Kind kind) : GameScene(false, 0), mKind(kind) {}

    static engine::Scene* scene(Kind kind)
    {
        SoundPlayer::applyStoredSoundSetting();
        auto* run = new RunEndShowcase(kind);
        if (!run->init()) {
            delete run;
            return nullptr;
        }
        run->autorelease();
        return sceneWithRun(run);
    }

    void onEnterTransitionDidFinish() override
    {
        GameScene::onEnterTransitionDidFinish();
        // The transition callback can come again when a screen pushed over the run is popped; the
        // flag keeps the state from opening twice.
        if (mShown) return;
        mShown = true;
        scheduleOnce([this](float) { show(); }, "showcase", kShowDelay);
    }

protected:
    // The sample run's figures, kept out of the player's statistics.
    void updateGameStats() override
    {
        mRunDistance = 1234;
        mRunCoins = 87;
        // The coins count once more inside the bonus: 87 + 100 = 187, which makes the total 1234 +
        // 187 = 1421.
        mBonus = 87 + 100;
        mTotalScore = mRunDistance + mBonus;
    }
    // Reports success for whatever score it is given, while storing nothing.
    bool storeHighScore(int) override { return true; }

private:
    void show()
    {
        if (mKind == ePaused) {
            menuPauseCallback(nullptr);
            return;
        }
        // For the score screen the offer is marked as already made, so the death goes on to the
        // end of the run; for eSaveMe it is still open. It must be set before onPlayerDied.
        mSaveMeOffered = mKind == eScore;
        stopScrolling();
        onPlayerDied();
    }

    Kind mKind;
    bool mShown = false;
};

} // namespace

void pushOverRun(engine::Scene* screen)
{
    if (!screen) return;
    engine::TransitionFade* fade = engine::TransitionFade::create(kScreenFade, screen);
    // The run stays on the director's stack beneath the screen, so popping leads back to it. If no
    // fade could be made, the screen is pushed directly.
    engine::Director::getInstance()->pushScene(fade ? static_cast<engine::Scene*>(fade) : screen);
}

void registerRunEndScreens(ScreenRegistry& registry)
{
    registry.add("paused", "the runner with its pause menu open",
                 [] { return RunEndShowcase::scene(RunEndShowcase::ePaused); });
    registry.add("saveme", "the runner's first death: the save-me offer, then the end of the run",
                 [] { return RunEndShowcase::scene(RunEndShowcase::eSaveMe); });
    registry.add("score", "the score screen over a run with sample figures (nothing is stored)",
                 [] { return RunEndShowcase::scene(RunEndShowcase::eScore); });
}

} // namespace desktop
