// The run's offers around the power-ups: the store when a power-up has run out, and the prize
// of a gift box.
#include "Classes/run/GameScene.h"

#include "Classes/kit/MenuFixed.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/kit/Utils.h"
#include "Classes/run/GameHud.h"
#include "Classes/run/RunScreens.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kGiftDelay = 0.3f;

struct Prize {
    GamePowerUp powerUp;
    float probability;
    const char* text;
};

const Prize kPrizes[] = {
    {ePowerUpBoost, 0.1f, "Free Boost!"},
    {ePowerUpNipples, 0.15f, "Free Udder Power!"},
    {ePowerUpBomb, 0.2f, "Free Bomb!"},
    {ePowerUpMagnet, 0.15f, "Free Magnet!"},
    {ePowerUpShield, 0.15f, "Free Shield!"},
    {ePowerUpBull, 0.05f, "Free Bull!"},
    {ePowerUpAntibiotics, 0.15f, "Free Antibiotics!"},
    {ePowerUpSaveMe, 0.05f, "Free Save Me!"},
};
constexpr int kPrizeCount = static_cast<int>(sizeof kPrizes / sizeof kPrizes[0]);

void playEffect(const char* name)
{
    SoundPlayer::sharedSoundPlayer()->playEffect(name, 0.2f);
}

} // namespace

// ---------------------------------------------------------------- the store offer

void GameScene::offerStore(GamePowerUp powerUp)
{
    mPausedAll = true;
    pauseNodeRecursive(getParent());
    mPendingPowerUp = powerUp;
    // The dialog "You're out of items!\nBuy more?" comes with the game's dialogs; until then
    // the offer is declined at once and the run goes on.
    engine::log("GameScene: You're out of items! (no dialog to offer the store)");
    menuDialogDismissed(nullptr);
}

void GameScene::menuStoreCallBack(engine::Ref*)
{
    playEffect("menu_select.wav");
    const VirtualGoodItem item =
        mPendingPowerUp == ePowerUpNone ? eItemNone : virtualGoodFromPowerUp(mPendingPowerUp);
    // When the store closes, the run's enter transition replays the pending use.
    if (RunScreens::openStore(item, dynamic_cast<engine::Scene*>(getParent()))) return;
    engine::log("GameScene: the coin store is not there");
    menuDialogDismissed(nullptr);
}

void GameScene::cancelHudMenuTouches()
{
    if (mPowerUpMenu) mPowerUpMenu->onTouchCancelled(nullptr);
    if (mToggleMenu) mToggleMenu->onTouchCancelled(nullptr);
}

void GameScene::menuDialogDismissed(engine::Ref*)
{
    cancelHudMenuTouches();
    mPendingPowerUp = ePowerUpNone;
    if (!mPausedAll) return;
    mPausedAll = false;
    resumeNodeRecursive(getParent());
    selectCurrentPowerUp();
}

void GameScene::menuDialogDismissedNoResume(engine::Ref*)
{
    cancelHudMenuTouches();
    mPendingPowerUp = ePowerUpNone;
}

// ---------------------------------------------------------------- the gift box

void GameScene::tookGift()
{
    scheduleOnce(&GameScene::showGiftDialog, kGiftDelay);
}

void GameScene::showGiftDialog(float)
{
    if (mPausedAll) return;
    float probabilities[kPrizeCount];
    for (int i = 0; i < kPrizeCount; ++i)
        probabilities[i] = kPrizes[i].probability;
    const Prize& prize = kPrizes[Utils::randomIntWithProbability(probabilities, kPrizeCount)];
    increasePowerUp(prize.powerUp);
    showPrizeDialog(prize.powerUp, prize.text);
    playEffect("fly.wav");
}

void GameScene::showPrizeDialog(GamePowerUp, const char* text)
{
    // The power-up dialog comes with the game's dialogs; until then the prize is only logged.
    engine::log("GameScene: %s", text);
}
