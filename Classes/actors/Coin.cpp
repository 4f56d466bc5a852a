/*
 * Runs a coin from its place on the track to the counter in the HUD. The coin node and its sprite
 * have different parents, so setPosition() copies the position across until the coin is collected.
 * A slow update() removes coins that have gone off the left side and starts the magnet's pull,
 * which animatedMagentUpdate() then carries out frame by frame. Touching the player sets
 * mCollected, adds to the count and hands the sprite to flyToCounter(), whose last action destroys
 * the coin.
 */
#include "Classes/actors/Coin.h"

#include "Classes/actors/PlayerInterface.h"
#include "Classes/contracts/GameInterface.h"
#include "Classes/contracts/HudLayer.h"
#include "Classes/kit/SoundPlayer.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseExponential.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <cmath>
#include <string>

using engine::Vec2;

Coin* Coin::create(GameInterface* gameInterface, float x, float y, int spinOffset)
{
    auto* coin = new Coin(gameInterface);
    if (!coin->init(spinOffset)) {
        delete coin;
        return nullptr;
    }
    coin->autorelease();
    // x names the coin's left edge and the node sits at its centre, so the half width measured by
    // init() is added.
    coin->mX = x + coin->mHalfWidth;
    coin->mY = y;
    coin->setPosition(Vec2(coin->mX, coin->mY));
    // Twice a second is enough for the off-screen and magnet checks; the pull itself is scheduled
    // with interval 0.
    coin->schedule(&Coin::update, 0.5f);
    return coin;
}

Coin::~Coin()
{
    PhysicsObject::destroyBody(mBody);
    engine::safeRelease(mSprite);
}

bool Coin::init(int spinOffset)
{
    registerWithGame();
    static const std::string kFirstFrame = "coin_spin_01.png";
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(kFirstFrame);
    if (!sprite) {
        engine::logWarning("Coin: no sprite frame coin_spin_01.png");
        return false;
    }
    // The coin's own reference keeps the sprite valid while it changes parents; the destructor
    // gives it back.
    engine::assignRetained(mSprite, sprite);
    mSprite->setPosition(Vec2(0.f, 0.f));
    const engine::Size size = mSprite->boundingBox().size;
    mWidth = size.width;
    mHeight = size.height;
    mHalfWidth = mWidth / 2.f;
    mHalfHeight = mHeight / 2.f;
    if (engine::SpriteBatchNode* batch = mGameInterface ? mGameInterface->getBatchNodeItems() : nullptr)
        batch->addChild(mSprite);
    CoinSpins* spins = mGameInterface ? mGameInterface->getCoinSpins() : nullptr;
    // Takes the animation from the run's CoinSpins when there is one, and otherwise builds it for
    // this coin.
    engine::Animation* spinFrames = spins ? spins->spin(spinOffset) : CoinSpins::build(spinOffset);
    if (engine::Animate* spin = spinFrames ? engine::Animate::create(spinFrames) : nullptr)
        mSprite->runAction(engine::RepeatForever::create(spin));
    mBody = createBody(mSprite->getPosition());
    addCircleFixture(mBody, mWidth / 2.f, kFilterPickUp);
    return true;
}

Vec2 Coin::spritePositionInGameLayer() const
{
    const engine::Node* parent = mSprite ? mSprite->getParent() : nullptr;
    engine::Layer* gameLayer = mGameInterface ? mGameInterface->getGameLayer() : nullptr;
    if (!mSprite) return getPosition();
    // Without a parent or a game layer there is nothing to convert through, so the sprite's own
    // position is returned.
    if (!parent || !gameLayer) return mSprite->getPosition();
    return gameLayer->convertToNodeSpace(parent->convertToWorldSpace(mSprite->getPosition()));
}

void Coin::update(float)
{
    const Vec2 position = spritePositionInGameLayer();
    // Tests the right edge, so a coin still partly in view stays.
    if (position.x + mHalfWidth < kOffScreenLeft) {
        unschedule(&Coin::animatedMagentUpdate);
        unschedule(&Coin::update);
        destroy(true);
        return;
    }
    // mMagnetPulling keeps a pull already started from being scheduled again at the next check.
    if (!mMagnetPulling && mGameInterface && mGameInterface->hasMagnet() &&
        position.x + mHalfWidth < kMagnetReach) {
        mMagnetPulling = true;
        schedule(&Coin::animatedMagentUpdate, 0.f);
    }
}

void Coin::animatedMagentUpdate(float dt)
{
    auto* cow = mGameInterface ? dynamic_cast<engine::Node*>(mGameInterface->getPlayer()) : nullptr;
    if (!cow || !cow->getParent() || !getParent()) return;
    // Brings the cow into the coin's own parent space, so the two positions can be subtracted.
    const Vec2 target =
        getParent()->convertToNodeSpace(cow->getParent()->convertToWorldSpace(cow->getPosition()));
    Vec2 coin = getPosition();
    const Vec2 offset = coin - target;
    // The pull ends once the coin is off the left side or lies kMagnetRelease or more to the right
    // of the cow.
    if (spritePositionInGameLayer().x + mHalfWidth <= kOffScreenLeft || offset.x >= kMagnetRelease) {
        unschedule(&Coin::animatedMagentUpdate);
        return;
    }
    const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    float verticalSpeed = 0.f;
    if (distance != 0.f) {
        // The speed grows as the coin gets closer: at distance 50 it is twice that at 100. The
        // test above avoids dividing by zero.
        coin.x -= kMagnetPullX / distance * dt;
        verticalSpeed = kMagnetPullY / distance;
    }
    // Within the dead band the height is left alone; outside it the step stops at the cow's height
    // and cannot overshoot.
    if (offset.y > kMagnetDeadBand) {
        coin.y -= verticalSpeed * dt;
        if (coin.y < target.y) coin.y = target.y;
    } else if (offset.y < -kMagnetDeadBand) {
        coin.y += verticalSpeed * dt;
        if (coin.y > target.y) coin.y = target.y;
    }
    setPosition(coin);
}

void Coin::setPosition(const Vec2& position)
{
    engine::Node::setPosition(position);
    // Once collected, the sprite flies in the HUD's space and must not be pulled back to the
    // node's position.
    if (mSprite && !mCollected) mSprite->setPosition(position);
}

void Coin::beginContact(PhysicsObject* other, b2Body*, b2Body*)
{
    if (!other || other->getPhysicsObjectType() != ePhysicsObjectPlayer || mCollected) return;
    // Set at once, because the body lives on until the flight starts and a further contact would
    // count the coin again.
    mCollected = true;
    if (mGameInterface) mGameInterface->increaseCoins(1);
    SoundPlayer::sharedSoundPlayer()->playEffect("coin.wav", 0.2f);
    flyToCounter();
    // Otherwise the off-screen check could destroy the coin while its sprite is still flying.
    unschedule(&Coin::update);
    unschedule(&Coin::animatedMagentUpdate);
}

void Coin::flyToCounter()
{
    if (!mSprite) return;
    HudLayer* hud = mGameInterface ? mGameInterface->getGameHud() : nullptr;
    const float realH = mGameInterface ? mGameInterface->getRealH() : 0.f;
    if (hud && mSprite->getParent()) {
        // Read before the sprite leaves its parent, so the flight starts where the coin was last
        // seen.
        const Vec2 onScreen = mSprite->getParent()->convertToWorldSpace(mSprite->getPosition());
        mSprite->retain();
        mSprite->removeFromParentAndCleanup(true);
        hud->addChild(mSprite);
        mSprite->setPosition(hud->convertToNodeSpace(onScreen));
        mSprite->release();
    }
    mSprite->stopAllActions();
    // Ends 30 from the left and 30 below realH, at about half opacity: a realH of 720 gives (30,
    // 690).
    auto* fly = engine::Spawn::create(engine::MoveTo::create(kFlyTime, Vec2(30.f, realH - 30.f)),
                                      engine::FadeTo::create(kFlyTime, 128));
    // The body goes in the first action instead of right here, since Box2D does not allow
    // destroying a body during a contact callback.
    mSprite->runAction(engine::Sequence::create(engine::CallFunc::create(this, &Coin::destroyBody),
                                                engine::EaseExponentialOut::create(fly),
                                                engine::CallFunc::create(this, &Coin::endCoinAnimation)));
}

void Coin::destroyBody()
{
    PhysicsObject::destroyBody(mBody);
}

void Coin::endCoinAnimation()
{
    destroy(true);
}

void Coin::destroy(bool removeNode)
{
    destroyBody();
    if (!removeNode) return;
    // The sprite hangs under another parent than the node, so it is removed separately; the node
    // goes last, as that may release the coin.
    if (mSprite) mSprite->removeFromParentAndCleanup(true);
    if (getParent()) removeFromParentAndCleanup(true);
}
