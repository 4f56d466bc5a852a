// The run's frame: camera, physics step and contact dispatch, scrolling, distance, re-basing.
#include "Classes/run/GameScene.h"

#include "Classes/kit/GameScore.h"
#include "Classes/kit/ScrollingBackground.h"
#include "Classes/progress/ReducedMotion.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/particles/ParticleBatchNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using engine::Vec2;

namespace {

// Each frame moves the camera, steps the physics world, hands out the contacts queued for the
// player and then, while scrolling, shifts the item layers left. When those layers have gone far
// enough, rebaseWorld pulls layers, objects and spawn marks back by one fixed distance, so nothing
// moves on screen. Contacts without the player skip the queue and reach their owners during the
// step. mCameraLocked, mCameraOnTarget and mShaking together decide whether the camera follows the
// cow or holds still.
float uniformRandom() { return static_cast<float>(lrand48() * (1.0 / 2147483648.0)); }

} // namespace

void GameScene::update(float dt)
{
    // A long frame is cut short, so that neither the physics step nor the scrolling makes a leap.
    dt = std::min(dt, kMaxFrameTime);
    updateCameraAndBackgroundPosition(dt);
    updatePhysics(dt);
    // Camera and physics go on while the run stands still; distance, spawning marks and layers do
    // not.
    if (!mScrolling) return;

    Vec2 position = mItemsLayer->getPosition();
    const float dx = dt * mGameSpeed;
    position.x -= dx;
    mTotalDistance += dx;
    // The layer moves left by what the mark gains, so mSpawnX keeps its place relative to the
    // view.
    mSpawnX += dx;

    const int metres = static_cast<int>(mTotalDistance / kPixelsPerMetreRun);
    checkForDistanceMissionCompletion(metres);
    if (mDistanceScore) {
        mDistanceScore->setTargetValue(static_cast<float>(metres));
        mDistanceScore->setDisplayedValue(static_cast<float>(metres));
        mDistanceScore->adjustScore();
        if (mDistanceUnit) mDistanceUnit->setPositionX(mDistanceScore->getWidth() + 28.f);
    }
    updateFriendMarkers(metres);
    // The mark must be passed, not just reached: a mark of 50 flashes at metre 51. One mark at
    // most is handled in a frame.
    if (metres > mNextDistanceFlash) {
        updateDistanceFlach(mNextDistanceFlash);
        mNextDistanceFlash += 50;
    }
    // This has to come before the layers are set, so that they and their children change in the
    // same frame.
    if (position.x < -kRebaseDistance) rebaseWorld(position);

    mItemsFirstLayer->setPosition(position);
    mItemsBottomLayer->setPosition(position);
    mItemsLayer->setPosition(position);
    mItemsTopLayer->setPosition(position);
    mParticleLayer->setPosition(position);
    updateDynamicItem(dx);
}

// ---------------------------------------------------------------- re-basing

// Every object of the items layer moves back through its own position setter, taking along the
// sprites it keeps in other layers. The items-bottom, items-top and particle layers then move
// back whatever their owners did not already move, so nothing is moved twice.
void GameScene::rebaseWorld(Vec2& itemsPosition)
{
    // Were the distance 1000, a layer at -1003 would go to -3 and its child at 1500 to 500: both
    // pairs add up to 497, the same place on screen.
    itemsPosition.x += kRebaseDistance;

    mRebaseSnapshot.clear();
    for (engine::Node* layer : {mItemsBottomLayer, mItemsTopLayer, static_cast<engine::Node*>(mParticleLayer)}) {
        for (engine::Node* child : layer->getChildren()) {
            // Held because an item's position setter may drop nodes that the snapshot still names.
            child->retain();
            mRebaseSnapshot.emplace_back(child, child->getPosition());
        }
    }

    // A copy of the list, since the setters called below may add or remove children.
    std::vector<engine::Node*> items(mItemsLayer->getChildren());
    for (engine::Node* item : items) item->retain();
    for (engine::Node* item : items) {
        // The batch node stays where it is; moving it would shift all the sprites it carries.
        if (item != mBatchNodeItems)
            item->setPosition(Vec2(item->getPositionX() - kRebaseDistance, item->getPositionY()));
    }
    for (engine::Node* item : items) item->release();

    for (auto& [node, before] : mRebaseSnapshot) {
        // An unchanged position means that no owner has moved this node, so it is moved here.
        if (node->getPosition() == before)
            node->setPosition(Vec2(before.x - kRebaseDistance, before.y));
        node->release();
    }
    mRebaseSnapshot.clear();

    // These marks are in layer coordinates and must go back too. mTotalDistance is left alone, so
    // the metres run on.
    mSpawnX -= kRebaseDistance;
    mNextSpecialX -= kRebaseDistance;
    mNextColumnX -= kRebaseDistance;
    mNextCoinX -= kRebaseDistance;
}

// A positive offset moves the children left; the node itself stays.
void GameScene::offsetNodePosition(engine::Node* node, float offset)
{
    if (!node) return;
    std::vector<engine::Node*> children(node->getChildren());
    for (engine::Node* child : children)
        child->setPosition(Vec2(child->getPositionX() - offset, child->getPositionY()));
}

// ---------------------------------------------------------------- physics

void GameScene::updatePhysics(float dt)
{
    mBeginContacts.clear();
    mEndContacts.clear();
    for (b2Body* body = mWorld->GetBodyList(); body;) {
        // The successor is read first, because the owner may destroy this body in its update.
        b2Body* next = body->GetNext();
        if (PhysicsObject* owner = PhysicsObject::fromBody(body)) owner->updateBodyPosition(body);
        body = next;
    }
    mWorld->Step(dt, 1, 1);
    // Sorting makes the handling follow the order of CollidingBodies instead of the order in which
    // the physics step reported the contacts.
    std::sort(mBeginContacts.begin(), mBeginContacts.end());
    std::sort(mEndContacts.begin(), mEndContacts.end());
    // Begins go first, so a contact that starts and ends within one step is still seen in that
    // order.
    dispatchQueuedContacts(mBeginContacts, true);
    dispatchQueuedContacts(mEndContacts, false);
}

// Hands each queued contact to both owners: a's handler, then b's. Handlers may change the
// world: an entry whose body has gone since is skipped (also halfway), and contacts queued
// meanwhile are handed out in this pass too. Owners are held while their handlers run.
void GameScene::dispatchQueuedContacts(std::vector<CollidingBodies>& queue, bool begin)
{
    // Index and size are read afresh each time: a handler may append to the queue, which would
    // invalidate iterators and references.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (queue[i].isForgotten()) continue;
        b2Body* bodyA = queue[i].getBodyA();
        b2Body* bodyB = queue[i].getBodyB();
        PhysicsObject* a = PhysicsObject::fromBody(bodyA);
        PhysicsObject* b = PhysicsObject::fromBody(bodyB);
        if (!a || !b) continue;
        a->retain();
        b->retain();
        if (begin)
            a->beginContact(b, bodyB, bodyA);
        else
            a->endContact(b, bodyB, bodyA);
        if (!queue[i].isForgotten()) {
            if (begin)
                b->beginContact(a, bodyA, bodyB);
            else
                b->endContact(a, bodyA, bodyB);
        }
        b->release();
        a->release();
    }
    queue.clear();
}

// Box2D calls this during Step, while the world is locked. Contacts of the player wait in the
// queue until the step is over; the others are handled at once, so their handlers must not create
// or destroy bodies here.
void GameScene::BeginContact(b2Contact* contact)
{
    b2Body* bodyA = contact->GetFixtureA()->GetBody();
    b2Body* bodyB = contact->GetFixtureB()->GetBody();
    PhysicsObject* a = PhysicsObject::fromBody(bodyA);
    PhysicsObject* b = PhysicsObject::fromBody(bodyB);
    if (!a || !b) return;
    if (mPlayer && (a == mPlayer || b == mPlayer)) {
        mBeginContacts.emplace_back(bodyA, bodyB, mPlayer);
        return;
    }
    a->retain();
    b->retain();
    a->beginContact(b, bodyB, bodyA);
    b->beginContact(a, bodyA, bodyB);
    b->release();
    a->release();
}

// Box2D also calls this when a body with a touching contact is destroyed, so it can run outside
// Step, even from a handler of the begin queue.
void GameScene::EndContact(b2Contact* contact)
{
    b2Body* bodyA = contact->GetFixtureA()->GetBody();
    b2Body* bodyB = contact->GetFixtureB()->GetBody();
    PhysicsObject* a = PhysicsObject::fromBody(bodyA);
    PhysicsObject* b = PhysicsObject::fromBody(bodyB);
    if (!a || !b) return;
    if (mPlayer && (a == mPlayer || b == mPlayer)) {
        mEndContacts.emplace_back(bodyA, bodyB, mPlayer);
        return;
    }
    a->retain();
    b->retain();
    a->endContact(b, bodyB, bodyA);
    b->endContact(a, bodyA, bodyB);
    b->release();
    a->release();
}

// ---------------------------------------------------------------- camera

void GameScene::updateCameraAndBackgroundPosition(float dt)
{
    // A lock takes hold only once the camera has arrived. During a shake the scene's position
    // belongs to the shake's own moves.
    const bool holding = (mCameraLocked && mCameraOnTarget) || mShaking;
    if (!holding && mPlayer) {
        const float cowY = mPlayer->getPositionY();
        // In flight the cow is kept at half the view's height, on the ground at about 77 percent.
        // With a view of 1000 and scale 1, a cow at 900 gives 400 in flight and about 131 on the
        // ground.
        float target = mFlightMode ? mScale * (cowY - mRealH * 0.5f) : mScale * (cowY - mRealH / 1.3f);
        // A camera that has arrived goes straight to the ground view; one still on its way glides
        // there through the clamp below.
        if (target < 0.f && mCameraOnTarget) {
            setPosition(Vec2(0.f, 0.f));
        } else {
            target = std::clamp(target, 0.f, mScale * getFlightMaxY());
            mCameraOnTarget = false;
            const float goal = -target;
            float y = getPositionY();
            // The step is cut off at the goal: from -100 towards -130 at 20 a frame, y becomes
            // -120 and then -130, where mCameraOnTarget turns true.
            if (goal > y) {
                y += dt * mCameraSpeed;
                if (y >= goal) {
                    y = goal;
                    mCameraOnTarget = true;
                }
            } else if (goal < y) {
                y -= dt * mCameraSpeed;
                if (y <= goal) {
                    y = goal;
                    mCameraOnTarget = true;
                }
            } else {
                mCameraOnTarget = true;
            }
            setPosition(Vec2(0.f, y));
        }
    }
    // The gradient moves against the scene and so stays in view, also during a shake: a scene at
    // -300 with scale 1.5 puts it at 200.
    if (mSkyGradient) mSkyGradient->setPosition(Vec2(-15.f, -(getPositionY() / mScale)));
}

void GameScene::updateCameraPositionToPlayer()
{
    if (!mPlayer) return;
    const float target = mScale * (mPlayer->getPositionY() - mRealH * 0.5f);
    if (target < 0.f)
        setPosition(Vec2(0.f, 0.f));
    else
        setPosition(Vec2(0.f, -std::min(target, mScale * getFlightMaxY())));
}

void GameScene::lockCamera()
{
    mCameraLocked = true;
    updateCameraPositionToPlayer();
}

void GameScene::unlockCamera() { mCameraLocked = false; }

// A view 800 high gives 1500 and one of 1200 gives 1800; the flight band above it is one view
// high.
float GameScene::getFlightMinY() { return 1.5f * std::max(mRealH, 1000.f); }

float GameScene::getFlightMaxY() { return getFlightMinY() + mRealH; }

void GameScene::shake()
{
    if (mShaking) return;
    // Cleared so that the camera glides from the shake's resting place to the cow afterwards.
    mCameraOnTarget = false;
    mShaking = true;
    const float y = getPositionY();
    // With reduced motion the scene holds still for the shake's time: the same random draws
    // and the same pause of the camera, so the run goes on exactly as it would.
    const float amplitude = ReducedMotion::isOn() ? 0.f : 1.f;
    std::vector<engine::FiniteTimeAction*> steps;
    steps.reserve(12);
    for (int i = 0; i < 10; ++i) {
        const float u1 = uniformRandom();
        const float u2 = uniformRandom();
        const float u3 = uniformRandom();
        // Each of the ten moves lasts 0.02 to 0.04 s and strays up to 15 units sideways and 7.5 up
        // or down from the starting point, so the offsets do not add up.
        steps.push_back(engine::MoveTo::create(
            0.02f + u3 * 0.02f, Vec2(amplitude * (u1 - 0.5f) * 30.f, y + amplitude * (u2 - 0.5f) * 15.f)));
    }
    steps.push_back(engine::MoveTo::create(0.01f, Vec2(0.f, y)));
    steps.push_back(engine::CallFunc::create(this, &GameScene::endShakeInternal));
    engine::Sequence* sequence = engine::Sequence::create(steps);
    sequence->setTag(kShakeActionTag);
    runAction(sequence);
}

void GameScene::endShakeInternal() { mShaking = false; }

void GameScene::endShake()
{
    mShaking = false;
    // Stopping the sequence also drops its closing callback, which is why the flag is cleared here
    // by hand.
    stopActionByTag(kShakeActionTag);
}

// ---------------------------------------------------------------- scrolling and speed

void GameScene::startScrolling()
{
    // A repeated call changes nothing, so the strips are not scheduled twice.
    if (mScrolling) return;
    mScrolling = true;
    for (ScrollingBackground* strip : mBackgrounds) {
        strip->setMoving(true);
        strip->scheduleUpdate();
    }
    PlayerInterface* cow = mPlayer;
    for (std::size_t i = 0; i < mPlayers.size(); ++i)
        if (mPlayers[i] != cow) mPlayers[i]->runningAnimation();
}

void GameScene::stopScrolling()
{
    if (!mScrolling) return;
    mScrolling = false;
    for (ScrollingBackground* strip : mBackgrounds) {
        strip->setMoving(false);
        strip->unscheduleUpdate();
    }
    PlayerInterface* cow = mPlayer;
    for (std::size_t i = 0; i < mPlayers.size(); ++i)
        if (mPlayers[i] != cow) mPlayers[i]->idleAnimation();
}

// The item layers read mGameSpeed every frame, but strips and players are told of it here, so call
// this after changing it.
void GameScene::updateSpeed()
{
    for (ScrollingBackground* strip : mBackgrounds) strip->updateSpeed(mGameSpeed);
    for (std::size_t i = 0; i < mPlayers.size(); ++i) mPlayers[i]->updateSpeed(mGameSpeed);
}

// The curve rises slowly at first: 400 metres give 100 to the power 1.7, over 17000, or about
// 0.15. It reaches its limit of 1 near 1232 metres.
float GameScene::getGameDifficulty()
{
    const float metres = static_cast<float>(mTotalDistance / kPixelsPerMetreRun);
    const double difficulty = std::pow(static_cast<double>(metres) * 0.25, 1.7) / 17000.0;
    return static_cast<float>(std::min(1.0, difficulty));
}
