// The end of a flappy game: the save-me offer, the statistics, the score screen and its
// buttons, and the revival.
#include "Classes/flappy/FlappyScene.h"

#include "Classes/flappy/FlappyPlayer.h"
#include "Classes/flappy/FlappyScoreScreen.h"
#include "Classes/kit/GameMenuItem.h"
#include "Classes/kit/GameScore.h"
#include "Classes/kit/MainMenuRoute.h"
#include "Classes/kit/MenuFixed.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/progress/GameApi.h"
#include "Classes/run/GameHud.h"
#include "Classes/run/RunScreens.h"
#include "engine/actions/Actions.h"
#include "engine/actions/EaseSine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"

#include <algorithm>
#include <cstdio>
#include <vector>

using engine::Vec2;

namespace {

constexpr int kOverlayTag = 0x0F1A;
constexpr float kSaveMeDrop = 0.5f;
constexpr float kSaveMeHold = 2.f;
constexpr float kSaveMeLeave = 1.f;
constexpr float kRevivalSeconds = 10.f;
constexpr float kFadeTime = 1.f;

void playSelect()
{
    SoundPlayer::sharedSoundPlayer()->playEffect("menu_select.wav", 0.2f);
}

} // namespace

// ---------------------------------------------------------------- death

void FlappyScene::onPlayerDied()
{
    if (mGameOver) return;
    mGameOver = true;
    mPaused = true;
    setHudShown(false);
    if (mHud && !mHud->getChildByTag(kOverlayTag)) {
        engine::LayerColor* overlay =
            engine::LayerColor::create(engine::Color4B(0, 0, 0, 150), mSceneWidth, mRealH);
        mHud->addChild(overlay, 50, kOverlayTag);
    }
    if (!mSaveMeOffered && GameApi::sharedGameApi()->getItemCount(eItemSaveMe) > 0)
        offerSaveMe();
    else
        closeGame();
}

// Once per game, and only with a save-me in stock: its button drops to the middle of the
// screen, waits 2 s and leaves; the game then closes.
void FlappyScene::offerSaveMe()
{
    mSaveMeOffered = true;
    engine::Sprite* face = engine::Sprite::createWithSpriteFrameName("save_me.png");
    if (!face || !mHud) {
        closeGame();
        return;
    }
    face->setScale(mSceneWidth / 800.f);
    GameMenuItem* saveMe =
        GameMenuItem::create(face, static_cast<GameScene*>(this), &GameScene::menuSaveMeCallBack);
    char count[8];
    const int stock = GameApi::sharedGameApi()->getItemCount(eItemSaveMe);
    std::snprintf(count, sizeof count, stock > 9 ? "!" : "%d", stock);
    if (engine::Sprite* counter = engine::Sprite::createWithSpriteFrameName("power_up_counter.png")) {
        counter->setPosition(face->getContentSize().width - 10.f, 10.f);
        if (engine::LabelBMFont* label = engine::LabelBMFont::create(count, "font_white_description.fnt")) {
            label->setPosition(counter->getContentSize().width / 2.f, counter->getContentSize().height / 2.f);
            counter->addChild(label);
        }
        face->addChild(counter);
    }
    MenuFixed* menu = MenuFixed::create(saveMe);
    menu->setPosition(Vec2(0.f, mRealH));
    mSaveMeMenu = menu;
    mSaveMeMenu->retain();
    saveMe->setPosition(mSceneWidth / 2.f, mRealH / 2.f);
    mHud->addChild(menu, 60);
    menu->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::MoveTo::create(kSaveMeDrop, Vec2(0.f, 0.f))),
        engine::DelayTime::create(kSaveMeHold),
        engine::EaseSineIn::create(engine::MoveTo::create(kSaveMeLeave, Vec2(0.f, -mRealH))),
        engine::CallFunc::create(this, &FlappyScene::closeGame)));
}

void FlappyScene::menuSaveMeCallBack(engine::Ref*)
{
    GameApi* api = GameApi::sharedGameApi();
    api->logEvent("clickSaveMe");
    const int stock = api->getItemCount(eItemSaveMe);
    if (stock <= 0 || mRunFinished) return;
    api->logEvent("useSaveMe");
    api->setItemCount(eItemSaveMe, stock - 1);
    playSelect();
    if (mSaveMeMenu) {
        mSaveMeMenu->stopAllActions();
        mSaveMeMenu->removeFromParentAndCleanup(true);
        engine::safeRelease(mSaveMeMenu);
    }
    if (mHud) mHud->removeChildByTag(kOverlayTag, true);
    setHudShown(true);
    mPaused = false;
    mGameOver = false;
    startScrolling();
    SoundPlayer::sharedSoundPlayer()->playEffect("fly.wav", 0.2f);
    if (mPlayer) static_cast<Player*>(mPlayer)->fly(kRevivalSeconds);
}

// Every block breaks and the next column comes at once, its gap back at the start.
void FlappyScene::enterFlightMaxHeight()
{
    std::vector<PhysicsObject*> blocks;
    for (engine::Node* child : mItemsLayer->getChildren()) {
        auto* object = dynamic_cast<PhysicsObject*>(child);
        if (!object) continue;
        const int type = object->getPhysicsObjectType();
        if (type == ePhysicsObjectShelter || type == ePhysicsObjectCoin || type == ePhysicsObjectLetter ||
            type == ePhysicsObjectGift)
            continue;
        object->retain();
        blocks.push_back(object);
    }
    auto* cow = static_cast<Player*>(mPlayer);
    for (PhysicsObject* block : blocks) {
        if (cow && block->getBody()) cow->cleanupContact(block->getBody());
        block->hitDestory();
        block->release();
    }
    mGapSlot = kFirstGapSlot;
    mNextSpecialX = mSpawnX;
    mFlyingItems = false;
}

// The counters and the pause button, hidden under the overlay and the score screen; shown
// again, those that were shown, for a revival.
void FlappyScene::setHudShown(bool shown)
{
    if (!mHud) return;
    if (shown) {
        for (engine::Node* child : mHud->getChildren())
            if (std::find(mHiddenHud.begin(), mHiddenHud.end(), child) != mHiddenHud.end())
                child->setVisible(true);
        mHiddenHud.clear();
        return;
    }
    for (engine::Node* child : mHud->getChildren()) {
        if (!child->isVisible()) continue;
        child->setVisible(false);
        mHiddenHud.push_back(child);
    }
}

void FlappyScene::closeGame()
{
    if (mRunFinished) return;
    mRunFinished = true;
    if (mSaveMeMenu) {
        mSaveMeMenu->removeFromParentAndCleanup(true);
        engine::safeRelease(mSaveMeMenu);
    }
    updateGameStats();
    showEndGameMenu();
}

// ---------------------------------------------------------------- the figures

// A flappy game adds to the distances and animals, never to the coin balance or the games
// played.
void FlappyScene::updateGameStats()
{
    if (mStatsStored) return;
    mStatsStored = true;
    GameApi* api = GameApi::sharedGameApi();
    mRunDistance = static_cast<int>(mTotalDistance / kPixelsPerMetreRun);
    mRunCoins = mCoinsScore ? static_cast<int>(mCoinsScore->getTargetValue()) : 0;
    const int bonusLevel = api->getItemCount(eItemCoinsBonusUpgrade);

    if (api->getLongestDistance() < mRunDistance) api->setLongestDistance(mRunDistance);
    api->setTotalDistance(api->getTotalDistance() + mRunDistance);

    mBonus = (bonusLevel + 1) * mRunCoins;
    mTotalScore = mRunDistance + mBonus;

    if (api->getUseFacebook()) {
        const long best = api->getHighScoreFlappy();
        if (mTotalScore > best) {
            if (mTotalScore > 0) api->postHighScore(mTotalScore);
        } else if (best > 0) {
            api->postHighScore(static_cast<int>(best));
        }
    }
}

void FlappyScene::showEndGameMenu()
{
    if (mScoreScreen || !mHud) return;
    GameApi* api = GameApi::sharedGameApi();
    FlappyScoreScreen::Figures figures;
    figures.totalScore = mTotalScore;
    figures.distance = mRunDistance;
    figures.coins = mRunCoins;
    figures.bonus = mBonus;
    figures.newHighScore = mTotalScore > api->getHighScoreFlappy();
    if (figures.newHighScore) api->setHighScoreFlappy(mTotalScore);

    const float layoutHeight = mRealH * 800.f / mSceneWidth;
    mScoreScreen = FlappyScoreScreen::create(this, figures, layoutHeight);
    if (!mScoreScreen) return;
    mScoreScreen->setScale(mSceneWidth / 800.f);
    mScoreScreen->setAnchorPoint(Vec2(0.f, 0.f));
    mScoreScreen->setPosition(Vec2(0.f, 0.f));
    mHud->addChild(mScoreScreen, 70);
    enableBackKeyExits();
}

void FlappyScene::enableBackKeyExits()
{
    mBackKeyExits = true;
}

void FlappyScene::onHighScoreAdded(engine::Node*)
{
    SoundPlayer::sharedSoundPlayer()->playEffect("high_score.wav", 0.2f);
}

// ---------------------------------------------------------------- the score screen's buttons

void FlappyScene::menuRetryCallBack(engine::Ref*)
{
    playSelect();
    mStopMusicOnExit = false;
    engine::Scene* next = FlappyScene::scene();
    if (!next) {
        engine::logError("FlappyScene: a new game could not be built");
        return;
    }
    engine::TransitionFade* fade = engine::TransitionFade::create(kFadeTime, next);
    engine::Director::getInstance()->replaceScene(fade ? static_cast<engine::Scene*>(fade) : next);
}

void FlappyScene::menuShareCallBack(engine::Ref*)
{
    GameApi::sharedGameApi()->logEvent("shareScore");
    GameApi::sharedGameApi()->shareFlappyScore(mTotalScore);
}

void FlappyScene::menuStoreCallBack(engine::Ref*)
{
    playSelect();
    const VirtualGoodItem item =
        mPendingPowerUp == ePowerUpNone ? eItemNone : virtualGoodFromPowerUp(mPendingPowerUp);
    if (!RunScreens::openStore(item, dynamic_cast<engine::Scene*>(getParent())))
        engine::logWarning("FlappyScene: no coin store to open");
}

void FlappyScene::menuMoreCoinsCallBack(engine::Ref*)
{
    mPaused = true;
    playSelect();
    if (!RunScreens::openShop(dynamic_cast<engine::Scene*>(getParent())))
        engine::logWarning("FlappyScene: no coin-pack shop to open");
}

void FlappyScene::menuBackCallBack(engine::Ref*)
{
    leaveScoreScreen();
}

void FlappyScene::keyBackClicked()
{
    if (mScoreScreen) {
        leaveScoreScreen();
        return;
    }
    GameScene::keyBackClicked();
}

// The one place that decides where the score screen's back leads: the main menu, or a new
// game where the program has no main menu.
void FlappyScene::leaveScoreScreen()
{
    if (MainMenuRoute::showMainMenu()) return;
    menuRetryCallBack(nullptr);
}
