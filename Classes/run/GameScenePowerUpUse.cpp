// Using the power-ups: each press takes one item from the store, starts its effect, dims the
// button's icon and runs its ring for the effect's time; the end operations undo the effects.
#include "Classes/run/GameScene.h"

#include "Classes/actors/Enemy.h"
#include "Classes/actors/Player.h"
#include "Classes/kit/GameSpeedTo.h"
#include "Classes/kit/ParticleBlast.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/progress/GameApi.h"
#include "Classes/progress/ReducedMotion.h"
#include "engine/actions/Actions.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <vector>

using engine::Vec2;

namespace {

constexpr float kBoostSpeed = 480.f;
constexpr float kBullSpeed = 544.f;
// Icon opacity out of 255 while an effect runs; kLit is the normal look.
constexpr std::uint8_t kDimmed = 50;
constexpr std::uint8_t kLit = 255;
// The boost's run-out: the speed eases back to the base speed before the boost ends.
constexpr int kBoostActionTag = 0xB005;
constexpr float kBlastGrowTime = 0.4f;
constexpr float kBlastScale = 3.8f;
constexpr float kBlastTurn = 98.f;
// The fade waits 0.2 s and lasts 0.2 s, so the flash is gone just as its growth ends at 0.4 s.
// Change these together with kBlastGrowTime.
constexpr float kBlastFadeDelay = 0.2f;
constexpr float kBlastFadeTime = 0.2f;

void playEffect(const char* name)
{
    SoundPlayer::sharedSoundPlayer()->playEffect(name, 0.2f);
}

// Upgrades are kept as item counts in the store, so the count owned is the level, and 0 means not
// upgraded.
int upgradeLevel(VirtualGoodItem upgrade)
{
    return GameApi::sharedGameApi()->getItemCount(upgrade);
}

void logEvent(const char* name)
{
    GameApi::sharedGameApi()->logEvent(name);
}

} // namespace

// Null when there is no runner or it is not a Player. Callers have to test it, and the bomb and
// the magnet work without one.
Player* GameScene::cow() const
{
    return dynamic_cast<Player*>(mPlayer);
}

// ---------------------------------------------------------------- common steps

bool GameScene::takePowerUp(GamePowerUp powerUp, engine::Ref* sender, const char* clickEvent)
{
    logEvent(clickEvent);
    if (GameApi::sharedGameApi()->getItemCount(virtualGoodFromPowerUp(powerUp)) >= 1) return true;
    // A replay after the store where nothing was bought does nothing.
    if (sender) offerStore(powerUp);
    return false;
}

// The bookkeeping shared by the power-ups once their effect has started. The action in "then", if
// given, runs when the ring is full.
void GameScene::powerUpUsed(GamePowerUp powerUp, GameMission mission, float seconds, bool dimIcon,
                            engine::FiniteTimeAction* then)
{
    decreasePowerUp(powerUp);
    completeAndRemoveMission(mission);
    if (dimIcon) setPowerUpIconOpacity(powerUp, kDimmed);
    runPowerUpRing(powerUp, seconds, then);
}

// Sweeps the ring from empty to full over the effect's time. The shield hangs its end on this
// sweep; the boost, the bomb and the magnet run timers of their own on the scene.
void GameScene::runPowerUpRing(GamePowerUp powerUp, float seconds, engine::FiniteTimeAction* then)
{
    engine::MenuItem* item = getPowerUpItem(powerUp);
    auto* ring = item ? static_cast<engine::ProgressTimer*>(item->getUserData()) : nullptr;
    if (!ring) {
        // Without a ring the end still comes on time.
        if (then) runAction(engine::Sequence::create(engine::DelayTime::create(seconds), then));
        return;
    }
    // This also drops a "then" still waiting on the ring. The shield's is not lost that way,
    // because mShieldActive refuses a second press until endShield has run.
    ring->stopAllActions();
    engine::FiniteTimeAction* sweep = engine::ProgressFromTo::create(seconds, 0.f, 100.f);
    ring->runAction(then ? engine::Sequence::create(sweep, then) : sweep);
}

// ---------------------------------------------------------------- the six power-ups

void GameScene::menuBoostCallback(engine::Ref* sender)
{
    // A boost can't start over another boost, a flight, a take-off or a bull ride, since these
    // states set the speed or the cow's movement themselves. The test comes before takePowerUp, so
    // a refused press neither logs a click nor opens the store offer.
    Player* player = cow();
    if (mPaused || !player || player->isBoosting() || player->isFlying() || player->isInBullMode() ||
        player->isTakingOff())
        return;
    // The tutorial hands the boost out: nothing is taken from the store.
    if (mTutorialMode)
        logEvent("clickBoost");
    else if (!takePowerUp(ePowerUpBoost, sender, "clickBoost"))
        return;
    logEvent("useBoost");
    playEffect("menu_select.wav");
    playEffect("boost.wav");
    if (mEnemy) mEnemy->sleep();
    if (!player->isFlying()) {
        player->setBoosting(true);
        if (!player->isInBullMode()) player->setSmashing(true);
    }
    // Setting the field alone is not enough; updateSpeed has to follow each change of mGameSpeed
    // made here.
    mGameSpeed = kBoostSpeed;
    updateSpeed();
    const float seconds = PowerUpTimes::boost(upgradeLevel(eItemBoostUpgrade));
    // Full speed for the upgraded time, then the slow-down to kBaseSpeed, then endBoost. The cow
    // still counts as boosting during the slow-down.
    engine::Sequence* boost = engine::Sequence::create(
        engine::DelayTime::create(seconds), GameSpeedTo::create(PowerUpTimes::kBoostSlowDown, kBaseSpeed),
        engine::CallFunc::create(this, &GameScene::endBoost));
    // Lets menuBullCallback stop this sequence without touching the scene's other actions, such as
    // the magnet's or the bomb's timer.
    boost->setTag(kBoostActionTag);
    runAction(boost);
    player->setBoostParticle(seconds);
    // The ring covers the slow-down too, so it fills as endBoost lights the icon.
    const float ringTime = seconds + PowerUpTimes::kBoostSlowDown;
    // The tutorial shows the same dimming and ring but skips powerUpUsed, which would lower the
    // count and complete a mission.
    if (mTutorialMode) {
        setPowerUpIconOpacity(ePowerUpBoost, kDimmed);
        runPowerUpRing(ePowerUpBoost, ringTime);
    } else {
        powerUpUsed(ePowerUpBoost, eMissionUseBoost, ringTime, true);
    }
}

void GameScene::menuNipplesCallback(engine::Ref* sender)
{
    Player* player = cow();
    if (mPaused || !player || player->isSquirting() || player->isTakingOff()) return;
    if (!takePowerUp(ePowerUpNipples, sender, "clickNipples")) return;
    logEvent("useNipples");
    playEffect("menu_select.wav");
    player->squirt();
    // The squirt also drives the farmer back if there is one.
    if (mEnemy) mEnemy->backOff(true);
    // The squirt dims and lights the icon itself.
    powerUpUsed(ePowerUpNipples, eMissionUseUdders, PowerUpTimes::kSquirtRing, false);
}

void GameScene::menuBombCallback(engine::Ref* sender)
{
    Player* player = cow();
    if (mPaused || mBombing || (player && player->isInBullMode())) return;
    if (!takePowerUp(ePowerUpBomb, sender, "clickBomb")) return;
    logEvent("useBomb");
    playEffect("menu_select.wav");
    playEffect("boom.wav");
    // The blast sets mBombing and returns the distance it cleared. PowerUpTimes::bomb turns that
    // and the present speed into the time until the next bomb is allowed.
    const float clearance = blastObstaclesAhead();
    const float seconds = PowerUpTimes::bomb(clearance, mGameSpeed);
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create(this, &GameScene::endBombing)));
    powerUpUsed(ePowerUpBomb, eMissionUseBomb, seconds, true);
}

void GameScene::menuMagnetCallback(engine::Ref* sender)
{
    Player* player = cow();
    // Flying is no obstacle here, unlike for the boost, the shield and the bull; in flight mode
    // the bar shows the magnet.
    if (mPaused || mHasMagnet || (player && player->isTakingOff())) return;
    if (!takePowerUp(ePowerUpMagnet, sender, "clickMagnet")) return;
    logEvent("useMagnet");
    playEffect("menu_select.wav");
    playEffect("magnetic_field.wav");
    // Stays set until endMagnet, and keeps a second magnet from starting a second timer that would
    // run beside the first.
    mHasMagnet = true;
    const float seconds = PowerUpTimes::magnet(upgradeLevel(eItemMagnetUpgrade));
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create(this, &GameScene::endMagnet)));
    if (player) player->setMagnetParticle(seconds);
    powerUpUsed(ePowerUpMagnet, eMissionUseMagnet, seconds, true);
}

void GameScene::menuShieldCallback(engine::Ref* sender)
{
    Player* player = cow();
    if (!player || player->isFlying() || player->isTakingOff() || player->isInBullMode() || mShieldActive)
        return;
    if (!takePowerUp(ePowerUpShield, sender, "clickShield")) return;
    logEvent("useShield");
    playEffect("menu_select.wav");
    playEffect("shield.wav");
    mShieldActive = true;
    const float seconds = PowerUpTimes::shield(upgradeLevel(eItemShieldUpgrade));
    player->startShield(seconds);
    // No timer of its own: endShield follows the ring's sweep, or a plain delay of the same length
    // if there is no ring.
    powerUpUsed(ePowerUpShield, eMissionUseShield, seconds, true,
                engine::CallFunc::create(this, &GameScene::endShield));
}

void GameScene::menuBullCallback(engine::Ref* sender)
{
    Player* player = cow();
    if (!player || player->isInBullMode() || player->isFlying() || player->isTakingOff()) return;
    if (!takePowerUp(ePowerUpBull, sender, "clickBull")) return;
    logEvent("useBull");
    if (player->isBoosting()) {
        // The boost ends first; only its own run-out is stopped.
        stopActionByTag(kBoostActionTag);
        // Runs before startBullMode, while the cow is not yet a bull, so endBoost clears both
        // boosting and smashing. It also resets the speed to kBaseSpeed, which the bull's speed
        // below then replaces.
        endBoost();
    }
    // After endBoost on purpose, since that wakes the farmer up; the other way round he would be
    // awake during the ride.
    if (mEnemy) mEnemy->sleep();
    player->startBullMode(PowerUpTimes::kBullRide);
    mGameSpeed = kBullSpeed;
    updateSpeed();
    powerUpUsed(ePowerUpBull, eMissionUseBull, PowerUpTimes::kBullRide, true);
}

// ---------------------------------------------------------------- the bomb's blast

float GameScene::blastObstaclesAhead()
{
    // A point 10 in from the right edge and 125 up, carried from the scene's space through world
    // space into the layer's, so the blast appears there however far the layer has moved.
    const Vec2 at = mItemsTopLayer->convertToNodeSpace(convertToWorldSpace(Vec2(mSceneWidth - 10.f, 125.f)));
    engine::SpriteFrame* dust = engine::SpriteFrameCache::getInstance()->spriteFrameByName("dust.png");
    if (ParticleBlast* blast = ParticleBlast::create()) {
        if (dust) blast->setDisplayFrame(dust);
        blast->setPositionType(engine::ParticleSystem::PositionType::eGrouped);
        blast->setAutoRemoveOnFinish(true);
        blast->setPosition(at);
        mItemsTopLayer->addChild(blast);
    }
    mBombing = true;
    setPowerUpIconOpacity(ePowerUpBomb, kDimmed);
    // With reduced motion on there is no flash sprite, and the code below goes on without it.
    engine::Sprite* flash =
        ReducedMotion::isOn() ? nullptr : engine::Sprite::createWithSpriteFrameName("blast.png");
    if (flash) {
        flash->setPosition(at);
        flash->setScale(0.f);
        flash->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::ScaleTo::create(kBlastGrowTime, kBlastScale),
                                  engine::RotateBy::create(kBlastGrowTime, kBlastTurn),
                                  engine::Sequence::create(engine::DelayTime::create(kBlastFadeDelay),
                                                           engine::FadeOut::create(kBlastFadeTime))),
            engine::RemoveSelf::create()));
        mItemsTopLayer->addChild(flash);
    }
    shake();

    // The targets are gathered first and hit afterwards, because an object that goes away during
    // the walk could change the child list being walked. Each is retained so that it outlives its
    // own hit and those of the others until its release.
    std::vector<PhysicsObject*> targets;
    for (engine::Node* child : mItemsLayer->getChildren()) {
        auto* object = dynamic_cast<PhysicsObject*>(child);
        if (!object) continue;
        const int type = object->getPhysicsObjectType();
        // Shelters, coins, letters and gifts survive the bomb; every other physics object in the
        // layer is hit.
        if (type == ePhysicsObjectShelter || type == ePhysicsObjectCoin || type == ePhysicsObjectLetter ||
            type == ePhysicsObjectGift)
            continue;
        object->retain();
        targets.push_back(object);
    }
    Player* player = cow();
    for (PhysicsObject* object : targets) {
        // The cow lets go of its contact with the body before the object is hit, while the body is
        // still there to be looked up.
        if (b2Body* body = object->getBody(); body && player) player->cleanupContact(body);
        object->hitDestory();
        object->release();
    }

    const float clearance = PowerUpTimes::bombClearance(upgradeLevel(eItemBombUpgrade));
    // The last column is gone, so the next one starts from a height of 0. Both spawn positions
    // move by the same distance and keep their spacing: with a clearance of 600, a column due at
    // 2000 comes at 2600.
    mLastColumnHeight = 0;
    mLastColumnTopY = 0.f;
    mNextColumnX += clearance;
    mNextSpecialX += clearance;
    return clearance;
}

// ---------------------------------------------------------------- ends

void GameScene::endBoost()
{
    Player* player = cow();
    if (!player || !player->isBoosting()) return;
    setPowerUpIconOpacity(ePowerUpBoost, kLit);
    // A bull ride has its own speed and its own smashing, which the end of a boost must not take
    // away.
    if (!player->isInBullMode()) {
        mGameSpeed = kBaseSpeed;
        updateSpeed();
    }
    if (mEnemy) mEnemy->wakeUp();
    selectCurrentPowerUp();
    if (!player->isFlying()) {
        player->setBoosting(false);
        if (!player->isInBullMode()) player->setSmashing(false);
    }
}

void GameScene::endBombing()
{
    setPowerUpIconOpacity(ePowerUpBomb, kLit);
    // Cleared before the new choice is made; from here on menuBombCallback accepts a press again.
    mBombing = false;
    selectCurrentPowerUp();
}

void GameScene::endMagnet()
{
    mHasMagnet = false;
    setPowerUpIconOpacity(ePowerUpMagnet, kLit);
    selectCurrentPowerUp();
}

// Run by the action that powerUpUsed hung on the ring; clearing the flag lets the next shield
// start.
void GameScene::endShield()
{
    mShieldActive = false;
    setPowerUpIconOpacity(ePowerUpShield, kLit);
    selectCurrentPowerUp();
}

// The farmer wakes at once, while the speed takes 3 s to come down to kBaseSpeed, so the run is
// still fast when he starts again.
void GameScene::endBull()
{
    setPowerUpIconOpacity(ePowerUpBull, kLit);
    runAction(GameSpeedTo::create(3.f, kBaseSpeed));
    if (mEnemy) mEnemy->wakeUp();
}
