// The end of a run: the death under a dark overlay, the save-me offered at the first death,
// the closing of the run and the score screen's buttons. The screens themselves are in
// GameSceneEndScreens.cpp.
#include "Classes/actors/Player.h"
#include "Classes/kit/GameDialog.h"
#include "Classes/kit/GameMenuItem.h"
#include "Classes/kit/MainMenuRoute.h"
#include "Classes/kit/MenuFixed.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/progress/GameApi.h"
#include "Classes/run/GameHud.h"
#include "Classes/run/GameScene.h"
#include "Classes/run/RunScreens.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"

#include <cstdlib>

using engine::Vec2;

namespace {

constexpr float kSceneFadeTime = 1.f;
// In seconds, like the fade: the offer runs 0.5 + 2 + 1 = 3.5 s from the start of its drop to
// saveMeExpired(), not counting time its overlay spends paused.
constexpr float kSaveMeDrop = 0.5f;
constexpr float kSaveMeWait = 2.f;
constexpr float kSaveMeLeave = 1.f;
constexpr int kSaveMeCounterTag = 1;

void playSelect()
{
    SoundPlayer::sharedSoundPlayer()->playEffect("menu_select.wav", 0.2f);
}

std::string counterText(int count)
{
    // The counter has room for one character: 9 gives "9", 10 and above give "!".
    return count > 9 ? std::string("!") : std::to_string(count);
}

} // namespace

void GameScene::replaceSceneWithFade(engine::Scene* next)
{
    // A scene that could not be built leaves the current one running; a transition that could not
    // be built only costs the fade.
    if (!next) return;
    if (engine::TransitionFade* fade = engine::TransitionFade::create(kSceneFadeTime, next))
        engine::Director::getInstance()->replaceScene(fade);
    else
        engine::Director::getInstance()->replaceScene(next);
}

// ---------------------------------------------------------------- death

void GameScene::onPlayerDied()
{
    // A death in the tutorial gets no overlay, save-me or statistics, and leaves mPaused and
    // mGameOver as they were.
    if (mTutorialMode) {
        restartTutorialAfterDeath();
        return;
    }
    // Only the first report of a death counts: a second one would put another overlay over
    // mDeathLayer and lose the pointer to the first.
    if (mPaused) return;
    mPaused = true;
    mGameOver = true;
    endShake();
    pauseNodeRecursive(this);
    if (mHud) mHud->setVisible(false);
    mDeathLayer = createOverlay();
    // The overlay is a sibling of the run, not its child, so the pause above does not reach it and
    // the save-me countdown can run. Its z of 2 puts it over the run at 0 and the HUD at 1.
    if (getParent()) getParent()->addChild(mDeathLayer, 2);
    if (!mSaveMeOffered) {
        // Set when the offer is made, not when it is accepted, so a cow that was saved and dies
        // again goes straight to saveMeExpired().
        mSaveMeOffered = true;
        offerSaveMe();
    } else {
        saveMeExpired();
    }
}

// The save-me button drops to the middle and, unless pressed, leaves after 2 s and the run closes.
void GameScene::offerSaveMe()
{
    engine::Sprite* face = engine::Sprite::createWithSpriteFrameName("save_me.png");
    GameMenuItem* button = GameMenuItem::create(face, this, &GameScene::menuSaveMeCallBack);
    // The countdown that closes the run is an action of this button's menu, so without a button
    // the run has to be closed here.
    if (!button) {
        saveMeExpired();
        return;
    }
    const engine::Size size = button->getContentSize();
    if (engine::Sprite* counter = engine::Sprite::createWithSpriteFrameName("power_up_counter.png")) {
        counter->setPosition(size.width - 10.f, 10.f);
        const int count = GameApi::sharedGameApi()->getItemCount(eItemSaveMe);
        if (engine::LabelBMFont* label =
                engine::LabelBMFont::create(counterText(count), "font_white_description.fnt")) {
            const engine::Size own = counter->getContentSize();
            label->setPosition(own.width / 2.f, own.height / 2.f);
            label->setTag(kSaveMeCounterTag);
            counter->addChild(label);
        }
        button->addChild(counter);
    }
    MenuFixed* menu = MenuFixed::create(button);
    menu->setKeyboardNavigation(true);
    menu->setPosition(Vec2(mSceneWidth / 2.f, mRealH + size.height));
    // The last step closes the run, so whatever holds or removes this menu also decides the run's
    // fate: pausing the overlay stops the countdown, and removing it with cleanup cancels it.
    menu->runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::MoveTo::create(
                                                 kSaveMeDrop, Vec2(mSceneWidth / 2.f, mRealH / 2.f))),
                                             engine::DelayTime::create(kSaveMeWait),
                                             engine::EaseSineIn::create(engine::MoveTo::create(
                                                 kSaveMeLeave, Vec2(mSceneWidth / 2.f, -size.height))),
                                             engine::CallFunc::create(this, &GameScene::saveMeExpired)));
    mDeathLayer->addChild(menu);
}

void GameScene::menuSaveMeCallBack(engine::Ref* sender)
{
    // Without an overlay the cow is already saved, and after mRunFinished the statistics are
    // booked, so a late press must not revive the run.
    if (!mDeathLayer || mRunFinished) return;
    GameApi* api = GameApi::sharedGameApi();
    api->logEvent("clickSaveMe");
    const int count = api->getItemCount(eItemSaveMe);
    if (count < 1) {
        // A null sender means the call comes from resumeSaveMeOffer(): the player returned without
        // buying, so the store is not offered again and the button just finishes its countdown.
        if (sender) offerSaveMeStore();
        return;
    }
    api->logEvent("useSaveMe");
    api->setItemCount(eItemSaveMe, count - 1);
    playSelect();
    resumeNodeRecursive(this);
    mPaused = false;
    mGameOver = false;
    startScrolling();
    Player* player = cow();
    if (player && !player->isFlying()) {
        endBoost();
        SoundPlayer::sharedSoundPlayer()->playEffect("fly.wav", 0.2f);
        const float wings = static_cast<float>(api->getItemCount(eItemWingsUpgrade));
        // The argument grows by 1.5 for each wings upgrade: 10 with none, 16 with four, 25 with
        // ten. The count is a float, so the division by 10 keeps its fraction.
        player->fly(10.f + wings / 10.f * 15.f);
    }
    mDeathLayer->removeFromParentAndCleanup(true);
    // Null is what tells saveMeExpired() and menuSaveMeCallBack() that no death is pending, and it
    // lets a later death set up its own overlay.
    mDeathLayer = nullptr;
    if (mHud) mHud->setVisible(true);
}

// Out of save-me items: everything waits while the store is offered.
void GameScene::offerSaveMeStore()
{
    mHudPaused = true;
    mPausedAll = true;
    // Holds the save-me countdown while the player decides. The dialog joins the overlay only
    // after this, so it is not paused along with it.
    pauseNodeRecursive(mDeathLayer);
    pauseNodeRecursive(mHud);
    pauseNodeRecursive(this);
    mPendingPowerUp = ePowerUpSaveMe;
    GameDialog* dialog = GameDialog::create("PowerUp", "You're out of Save Me items!\nBuy more?", this,
                                            "get_now_btn.png", &GameScene::menuSaveMeStoreCallBack, nullptr,
                                            &GameScene::menuSaveMeStoreDeclined, false, true, -1.f);
    // No dialog counts as a refusal; otherwise the overlay would stay paused and the run would
    // never close.
    if (!dialog) {
        menuSaveMeStoreDeclined(nullptr);
        return;
    }
    dialog->setScale(mSceneWidth / 800.f);
    mDeathLayer->addChild(dialog, 100);
}

void GameScene::menuSaveMeStoreCallBack(engine::Ref*)
{
    playSelect();
    // When the store opens, everything stays paused until the player is back; when it can't, the
    // offer is treated as declined so that the countdown goes on.
    if (!RunScreens::openStore(eItemSaveMe, dynamic_cast<engine::Scene*>(getParent()))) {
        engine::logWarning("GameScene: no coin store to open");
        menuSaveMeStoreDeclined(nullptr);
    }
}

// The offer declined: only the overlay goes on, so the save-me button leaves and the run closes.
void GameScene::menuSaveMeStoreDeclined(engine::Ref*)
{
    mPendingPowerUp = ePowerUpNone;
    if (!mHudPaused) return;
    // The countdown continues where it stopped: if the button was pressed 1 s into its 2 s wait, 1
    // s of waiting and 1 s of leaving remain.
    resumeNodeRecursive(mDeathLayer);
}

// Back from the store with the save-me offer up: the overlay and the HUD go on, the dead run
// stays paused under them, and the save-me is used if one was bought.
void GameScene::resumeSaveMeOffer()
{
    mHudPaused = false;
    // The dead run must not move again before the save-me is really used; menuSaveMeCallBack()
    // resumes it itself when an item is in store.
    if (mGameOver) pauseNodeRecursive(this);
    menuSaveMeCallBack(nullptr);
}

// ---------------------------------------------------------------- closing

void GameScene::saveMeExpired()
{
    if (!mDeathLayer || mRunFinished) return;
    // Set before anything else so that the run is closed and counted once, whichever path gets
    // here first.
    mRunFinished = true;
    // Comes before the screens because it works out the figures of the closed run, mTotalScore
    // among them, which sharing uses later.
    updateGameStats();
    GameApi::sharedGameApi()->logEventEnd("playGame");
    if (mRunMissions.getCompletedMissions().empty())
        showEndGameMenu();
    else
        showMissionsEndGameMenu();
}

void GameScene::enableBackKeyExits()
{
    mBackKeyExits = true;
    // Players who have bought something never get this ad; for the others it comes about every
    // second time.
    if (GameApi::sharedGameApi()->getItemsBought() == 0 && lrand48() % 2 == 0)
        GameApi::sharedGameApi()->showFullScreenAd();
}

// ---------------------------------------------------------------- the score screen's buttons

void GameScene::menuShareCallBack(engine::Ref*)
{
    GameApi::sharedGameApi()->logEvent("shareScore");
    GameApi::sharedGameApi()->shareScore(mTotalScore);
}

void GameScene::menuRetryCallBack(engine::Ref*)
{
    playSelect();
    mStopMusicOnExit = false;
    replaceSceneWithFade(GameScene::scene(false, 0));
}

void GameScene::menuMoreCoinsCallBack(engine::Ref*)
{
    if (!mPausedAll) {
        mPausedAll = true;
        // Starting from the engine scene takes in the run, the HUD and the overlay at once, since
        // all three are its children.
        pauseNodeRecursive(getParent());
    }
    playSelect();
    if (!RunScreens::openShop(dynamic_cast<engine::Scene*>(getParent())))
        engine::logWarning("GameScene: no coin-pack shop to open");
}

void GameScene::menuEndBackCallBack(engine::Ref*)
{
    returnFromRun();
}

// The way out of a finished run: the main menu, or a new run where the program has no menu.
void GameScene::returnFromRun()
{
    playSelect();
    mStopMusicOnExit = false;
    // True means the menu has taken over, so no second scene change may follow.
    if (MainMenuRoute::showMainMenu()) return;
    replaceSceneWithFade(GameScene::scene(false, 0));
}
