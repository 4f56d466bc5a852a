// The end of a flappy game: the statistics, the score screen and its buttons, and the revival.
// The death, its overlay and the save-me offer (with the store when none is left) are the
// run's.
#include "Classes/flappy/FlappyScene.h"

#include "Classes/flappy/FlappyPlayer.h"
#include "Classes/flappy/FlappyScoreScreen.h"
#include "Classes/kit/GameScore.h"
#include "Classes/kit/MainMenuRoute.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/progress/GameApi.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

#include <algorithm>
#include <vector>

using engine::Vec2;

namespace {

constexpr float kFadeTime = 1.f;

void playSelect()
{
    SoundPlayer::sharedSoundPlayer()->playEffect("menu_select.wav", 0.2f);
}

} // namespace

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
    if (mScoreScreen || !mDeathLayer) return;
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
    mDeathLayer->addChild(mScoreScreen);
    enableBackKeyExits();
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

void FlappyScene::menuEndBackCallBack(engine::Ref*)
{
    leaveScoreScreen();
}

// The one place that decides where the score screen's back leads: the main menu, or a new
// game where the program has no main menu.
void FlappyScene::leaveScoreScreen()
{
    if (MainMenuRoute::showMainMenu()) return;
    menuRetryCallBack(nullptr);
}
