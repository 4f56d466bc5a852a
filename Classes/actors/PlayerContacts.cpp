// What touching things does to the cow. Obstacles kill it when they meet its head (unless it
// slides), its torso or the side of its feet, and carry it when its feet land on them; cages
// and falling obstacles always break, and protection (boost, flight, shield) turns every such
// hit into a break. The run hands over the cow's contacts after the world step, head contacts
// first, then torso, then feet.

#include "Classes/actors/Player.h"

#include "Classes/contracts/GameInterface.h"
#include "Classes/progress/GameApi.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <limits>

using engine::Vec2;

namespace {

// Obstacles, cages and jumpers: the things the cow stands on, runs into or breaks.
bool isBlock(int type)
{
    return type == ePhysicsObjectObstacle || type == ePhysicsObjectCage || type == ePhysicsObjectJumper;
}

// The highest point, in the world, of the body's last polygon fixture.
float topOf(b2Body* body)
{
    const b2PolygonShape* polygon = nullptr;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (fixture->GetType() == b2Shape::e_polygon)
            polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
    }
    if (!polygon) return body->GetPosition().y;
    float top = -std::numeric_limits<float>::max();
    for (int i = 0; i < polygon->m_count; ++i)
        top = std::max(top, body->GetWorldPoint(polygon->m_vertices[i]).y);
    return top;
}

bool contains(const std::vector<b2Body*>& bodies, const b2Body* body)
{
    return std::find(bodies.begin(), bodies.end(), body) != bodies.end();
}

// Takes `body` out of the list and its count (never below 0); true when it was there.
bool forget(std::vector<b2Body*>& bodies, int& count, const b2Body* body)
{
    auto it = std::find(bodies.begin(), bodies.end(), body);
    if (it == bodies.end()) return false;
    bodies.erase(it);
    count = std::max(count - 1, 0);
    return true;
}

} // namespace

void Player::beginContact(PhysicsObject* other, b2Body* otherBody, b2Body* ownBody)
{
    // On the bull the bull does the breaking.
    if (!other || !otherBody || ownBody == mMainBody || mDead || mBullMode) return;
    const int type = other->getPhysicsObjectType();

    if (type == ePhysicsObjectEnemyPlane) {
        // The plane knocks the flying cow out of the sky (not during the climb).
        if (mFlying && !mFalling && mFlyUpDone) {
            mStabProtected = false;
            // The rest of the flight is cancelled; a shield running keeps its own end.
            stopActionByTag(kFlightActionTag);
            freeFall();
        }
        return;
    }
    if (type == ePhysicsObjectEnemy) {
        handleFarmerContact(ownBody);
        return;
    }
    if (type == ePhysicsObjectWindmill) {
        if (!mSliding && !mFlying && !mShield && !mBullMode) crash(eDeathByWindmill);
        return;
    }
    if (!isBlock(type) || other->isDestroyed()) return;

    if (ownBody == mHeadBody) {
        if (!contains(mHeadContacts, otherBody)) {
            mHeadContacts.push_back(otherBody);
            ++mHeadContactCount;
        }
        // A sliding cow passes under it; getting up under it kills (slideEnded).
        if (mSliding) return;
    } else if (ownBody == mFeetBody) {
        handleFeetContact(other, otherBody);
        return;
    } else if (ownBody != mTorsoBody) {
        return;
    }
    hitObstacle(other, otherBody);
}

void Player::handleFarmerContact(b2Body* ownBody)
{
    // The pitchfork goes over a sliding cow's head.
    if (ownBody == mHeadBody && mSliding) return;
    if (mStabProtected || mFlying) return;
    playEffect("stab.wav");
    GameApi* api = GameApi::sharedGameApi();
    const int antibiotics = api->getItemCount(eItemAntibiotics);
    if (antibiotics <= 0) {
        die(eDeathByFarmer);
        return;
    }
    api->setItemCount(eItemAntibiotics, antibiotics - 1);
    if (mGameInterface) mGameInterface->usedAntibiotics();
    mStabProtected = true;
    runAction(engine::Sequence::create(engine::DelayTime::create(kStabImmunity),
                                       engine::CallFunc::create(this, &Player::endStrinks)));
}

void Player::handleFeetContact(PhysicsObject* other, b2Body* otherBody)
{
    const bool sideHit = topOf(otherBody) > topOf(mFeetBody);
    if (sideHit && breaksOnHit(other)) {
        cleanupContact(otherBody);
        other->hitDestory();
    } else {
        // Running into the side kills; the dead cow still keeps its books on what it touches.
        if (sideHit) crash(eDeathByObstacle);
        landOn(other, otherBody);
    }
    if (other->getPhysicsObjectType() == ePhysicsObjectJumper && !mDead && !mFlying) bounceOn(other);
}

void Player::landOn(PhysicsObject* other, b2Body* otherBody)
{
    if (contains(mGroundContacts, otherBody)) return;
    mGroundContacts.push_back(otherBody);
    ++mGroundContactCount;
    if (!mBullMode) mGroundY = other->getGroundPosY();
    mFalling = false;
    if (mDead) return;
    if (mFlyAnimation && !mFlying) endFlyAnimation();
    if (mJumpCount > 0 && mVelocityY <= 0.f)
        stopJump();
    else
        checkForQueuedJump();
    if (!mFlying) {
        mY = mGroundY + mHalfHeight;
        setPosition(Vec2(mX, mY));
    }
}

void Player::bounceOn(PhysicsObject* other)
{
    playEffect("jumper.wav");
    other->touchedPlayerGround();
    // Thrown higher than a jump, with one jump left.
    mJumpCount = 1;
    mFalling = false;
    mVelocityY = kJumperSpeed;
    if (mSprite) {
        mSprite->stopAllActions();
        runOnSprite(mJumpAction);
        mSprite->setPosition(Vec2(0.f, 0.f));
    }
    if (!mBullMode) mGroundY = kGroundY;
}

bool Player::breaksOnHit(PhysicsObject* other) const
{
    return mSmashing || mShield || other->getPhysicsObjectType() == ePhysicsObjectCage || other->isFalling();
}

void Player::hitObstacle(PhysicsObject* other, b2Body* otherBody)
{
    if (breaksOnHit(other)) {
        cleanupContact(otherBody);
        other->hitDestory();
    } else {
        crash(eDeathByObstacle);
    }
}

void Player::crash(DeathReason reason)
{
    if (mGameInterface) mGameInterface->shake();
    playEffect("cow_hit.wav");
    die(reason);
}

void Player::endContact(PhysicsObject* other, b2Body* otherBody, b2Body* ownBody)
{
    if (!other || ownBody == mMainBody || mDead || mBullMode || !isBlock(other->getPhysicsObjectType()))
        return;
    if (ownBody == mHeadBody) {
        forget(mHeadContacts, mHeadContactCount, otherBody);
    } else if (ownBody == mFeetBody) {
        const bool removed = forget(mGroundContacts, mGroundContactCount, otherBody);
        if (mGroundContactCount == 0 && !mBullMode && !mFlying) leftGround(removed);
    }
}

void Player::cleanupContact(b2Body* body)
{
    forget(mHeadContacts, mHeadContactCount, body);
    const bool removed = forget(mGroundContacts, mGroundContactCount, body);
    if (mGroundContactCount > 0 || mBullMode) return;
    mGroundY = kGroundY;
    if (!mFlying) leftGround(removed);
}

void Player::bodyRemoved(b2Body* body)
{
    if (contains(mHeadContacts, body) || contains(mGroundContacts, body)) cleanupContact(body);
}

void Player::leftGround(bool stoodOnRemovedBody)
{
    mGroundY = kGroundY;
    // Only a cow that stood on the body that went away runs off the edge. A cow already on the
    // ground is left alone: a moment of "falling" there would turn its next jump into the last.
    if (stoodOnRemovedBody && mJumpCount == 0 && !mFalling) {
        mFalling = true;
        mVelocityY = 0.f;
    }
}
