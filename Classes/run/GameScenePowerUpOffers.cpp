// The run's offers around the power-ups: the store when a power-up has run out, and the prize
// of a gift box.
#include "Classes/run/GameScene.h"

#include "Classes/kit/GameDialog.h"
#include "Classes/kit/MenuFixed.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/kit/Utils.h"
#include "Classes/run/GameHud.h"
#include "Classes/run/RunScreens.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kGiftDelay = 0.3f;
constexpr int kDialogZ = 100;
constexpr float kPrizeDialogTime = 1.5f;

struct Prize {
    GamePowerUp powerUp;
    float probability;
    const char* text;
};

// The probabilities add up to 1: 0.1 + 0.15 + 0.2 + 0.15 + 0.15 + 0.05 + 0.15 + 0.05. Raising one
// means lowering another.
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
// Taken from the table, so the loop and the draw in showGiftDialog follow when a prize is added.
constexpr int kPrizeCount = static_cast<int>(sizeof kPrizes / sizeof kPrizes[0]);

void playEffect(const char* name)
{
    SoundPlayer::sharedSoundPlayer()->playEffect(name, 0.2f);
}

} // namespace

// ---------------------------------------------------------------- the store offer

void GameScene::offerStore(GamePowerUp powerUp)
{
    // mPausedAll marks a hold by a dialog, apart from the pause menu's mPaused. The tree is paused
    // before the dialog joins the HUD, so the dialog itself is not caught by the pause.
    mPausedAll = true;
    pauseNodeRecursive(getParent());
    mPendingPowerUp = powerUp;
    GameDialog* dialog = GameDialog::create("PowerUp", "You're out of items!\nBuy more?", this,
                                            "get_now_btn.png", &GameScene::menuStoreCallBack, nullptr,
                                            &GameScene::menuDialogDismissed, false, true, -1.f);
    if (!dialog || !mHud) {
        engine::log("GameScene: You're out of items! (no dialog to offer the store)");
        // With no dialog there is no button to end the hold, so it is ended here; otherwise the
        // run would stay frozen.
        menuDialogDismissed(nullptr);
        return;
    }
    dialog->setScale(mSceneWidth / 800.f);
    mHud->addChild(dialog, kDialogZ);
}

// On success the run stays held and mPendingPowerUp stays set, as the replay needs it. If the
// store can't open, the offer counts as dismissed and the run goes on.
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

// Ends any touch the two bar menus still follow, so no button stays pressed after a dialog.
void GameScene::cancelHudMenuTouches()
{
    if (mPowerUpMenu) mPowerUpMenu->onTouchCancelled(nullptr);
    if (mToggleMenu) mToggleMenu->onTouchCancelled(nullptr);
}

// Undoes offerStore: the same parent is resumed, and only if a dialog really held it, so a second
// call resumes nothing. The pending use is forgotten in either case. The choice is made again at
// the end, once the run moves.
void GameScene::menuDialogDismissed(engine::Ref*)
{
    cancelHudMenuTouches();
    mPendingPowerUp = ePowerUpNone;
    if (!mPausedAll) return;
    mPausedAll = false;
    resumeNodeRecursive(getParent());
    selectCurrentPowerUp();
}

// For the prize dialog, which appears over a moving run: there is no pause to undo here.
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
    // While a dialog holds the run, no prize is drawn or credited.
    if (mPausedAll) return;
    float probabilities[kPrizeCount];
    for (int i = 0; i < kPrizeCount; ++i)
        probabilities[i] = kPrizes[i].probability;
    const Prize& prize = kPrizes[Utils::randomIntWithProbability(probabilities, kPrizeCount)];
    // The prize is credited before its dialog is made, so the player keeps it even if
    // showPrizeDialog can only write to the log.
    increasePowerUp(prize.powerUp);
    showPrizeDialog(prize.powerUp, prize.text);
    playEffect("fly.wav");
}

void GameScene::showPrizeDialog(GamePowerUp prize, const char* text)
{
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(powerUpToFrameName(prize));
    GameDialog* dialog = icon ? GameDialog::createPowerUp(this, &GameScene::menuDialogDismissedNoResume, icon,
                                                          text, false, false, kPrizeDialogTime)
                              : nullptr;
    if (!dialog || !mHud) {
        engine::log("GameScene: %s", text);
        return;
    }
    dialog->setScale(mSceneWidth / 800.f);
    mHud->addChild(dialog, kDialogZ);
}
