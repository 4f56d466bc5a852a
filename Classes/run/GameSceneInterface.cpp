// The run's side of GameInterface that is about bookkeeping: counters, runners, shelters.
#include "Classes/run/GameScene.h"

#include "Classes/kit/GameScore.h"
#include "Classes/run/GameHud.h"

#include <algorithm>

HudLayer* GameScene::getGameHud() { return mHud; }

void GameScene::increaseCoins(int count)
{
    if (mCoinsScore) mCoinsScore->increaseBy(count);
}

void GameScene::registerPlayer(PlayerInterface* player)
{
    if (!player) return;
    if (std::find(mPlayers.begin(), mPlayers.end(), player) == mPlayers.end()) mPlayers.push_back(player);
}

void GameScene::unregisterPlayer(PlayerInterface* player)
{
    // The cow unregisters when it goes; from then on it hears of no body going away.
    if (mPlayer && player == static_cast<PlayerInterface*>(mPlayer)) mContactQueueGuard.setCow(nullptr);
    mPlayers.erase(std::remove(mPlayers.begin(), mPlayers.end(), player), mPlayers.end());
}

bool GameScene::isPlayerFalling()
{
    if (!mPlayer) return false;
    const bool airborne = mPlayer->getJumpCount() > 0 || mPlayer->isFreeFalling();
    return airborne && mPlayer->getVelocityY() < 0.f;
}

namespace {

// Registered objects are counted by the type they registered with: the report of their end
// comes from the base destructor, where the object no longer knows its own type.
int countedType(const PhysicsObject* object)
{
    return object->isRegistered() ? object->getRegisteredType() : object->getPhysicsObjectType();
}

} // namespace

void GameScene::onObstacleCreated(PhysicsObject* object)
{
    if (!object) return;
    const int type = countedType(object);
    if (type == ePhysicsObjectObstacle)
        ++mObstacleCount;
    else if (type == ePhysicsObjectCoin)
        ++mCoinCount;
}

void GameScene::onObstacleDestroyed(PhysicsObject* object)
{
    if (!object) return;
    const int type = countedType(object);
    if (type == ePhysicsObjectObstacle)
        --mObstacleCount;
    else if (type == ePhysicsObjectCoin)
        --mCoinCount;
}

// ---------------------------------------------------------------- shelters

void GameScene::setCurrentShelter(Shelter* shelter)
{
    if (shelter == mCurrentShelter || shelter == mPreviousShelter) return;
    mPreviousShelter = mCurrentShelter;
    mCurrentShelter = shelter;
}

// The older of the two shelters on the way.
Shelter* GameScene::getCurrentShelter() { return mPreviousShelter ? mPreviousShelter : mCurrentShelter; }

void GameScene::shelterNearBy(Shelter* shelter)
{
    for (std::size_t i = 0; i < mPlayers.size(); ++i) mPlayers[i]->escapeToShelter(shelter);
}

void GameScene::clearCurrentShelter(Shelter* shelter)
{
    if (mCurrentShelter == shelter)
        mCurrentShelter = nullptr;
    else if (mPreviousShelter == shelter)
        mPreviousShelter = nullptr;
    for (std::size_t i = 0; i < mPlayers.size(); ++i) mPlayers[i]->clearCurrentShelter(shelter);
}
