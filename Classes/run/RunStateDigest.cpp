/*
 * Boils a run down to one 64-bit number by feeding its fields, layers, physics bodies and random
 * state through a running FNV-1a hash. of() starts from the offset basis and adds the values in a
 * fixed order, while describe() finds the run in a scene and prints the result. The order and the
 * type of each value are part of the digest: moving a line or widening an int changes the result
 * for the same run.
 */
#include "Classes/run/RunStateDigest.h"

#include "Classes/actors/PhysicsObject.h"
#include "Classes/actors/Player.h"
#include "Classes/run/GameScene.h"
#include "engine/scene/Node.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

void RunStateDigest::addBytes(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        // FNV-1a takes the byte in first and multiplies after; the product wraps modulo 2 to the
        // 64th, as unsigned arithmetic does.
        mHash ^= bytes[i];
        mHash *= 1099511628211ull; // FNV-1a prime
    }
}

// The layer's place, then each child in drawing order: what it is and where.
void RunStateDigest::addLayer(const engine::Node* layer)
{
    if (!layer) {
        // A missing layer still leaves a mark, so it does not hash like an absent step.
        add(-1);
        return;
    }
    add(layer->getPositionX()); // the items layers scroll left
    add(layer->getPositionY());
    // The count goes in before the children, which marks where one layer's values end and the next
    // one's begin.
    add(layer->getChildrenCount());
    for (const engine::Node* child : layer->getChildren()) {
        const auto* object = dynamic_cast<const PhysicsObject*>(child);
        // Children that are not physics objects count as type -1, but their place and visibility
        // are still added.
        add(object ? object->getPhysicsObjectType() : -1);
        add(child->getPositionX());
        add(child->getPositionY());
        add(child->isVisible());
    }
}

// Every draw of lrand48 and drand48 moves this state: a run that drew one number more or
// less than another differs here at once. The state is read by setting a copy and putting it
// back, which leaves the generator as it was.
void RunStateDigest::addRandomState()
{
    unsigned short probe[3] = {0, 0, 0};
    unsigned short state[3];
    // seed48 returns a pointer to its own buffer, which the next call overwrites, so the old state
    // is copied out before it is put back.
    std::memcpy(state, seed48(probe), sizeof state);
    seed48(state);
    addBytes(state, sizeof state);
}

std::uint64_t RunStateDigest::of(const GameScene& run)
{
    RunStateDigest d;
    d.add(run.mTotalDistance);
    d.add(run.mGameSpeed);
    d.add(run.mScrolling);
    d.add(run.mPaused);
    d.add(run.mGameOver);
    d.add(run.mFlightMode);
    d.add(run.mCoinCount);
    d.add(run.mObstacleCount);
    d.add(run.mRunDistance);
    d.add(run.mRunCoins);
    d.add(run.mBonus);
    d.add(run.mTotalScore);
    d.add(run.mLettersEaten);
    d.add(static_cast<int>(run.mCurrentPowerUp));
    d.add(run.mHasMagnet);
    d.add(run.mShieldActive);
    d.add(run.mBombing);
    d.add(run.getPositionY()); // the camera

    // Where the spawner will place things next: two runs that look alike now but would soon part
    // differ here already.
    d.add(run.mSpawnX);
    d.add(run.mNextSpecialX);
    d.add(run.mNextColumnX);
    d.add(run.mNextCoinX);
    d.add(run.mSpecialDue);
    d.add(run.mFlyingItems);
    d.add(run.mLastColumnHeight);
    d.add(run.mLastColumnTopY);
    d.add(run.mCoinRowLeft);
    d.add(run.mCoinGapLeft);
    d.add(run.mLastCageAnimal);
    d.add(run.mGiftsPlaced);
    d.add(run.mNextGiftDistance);
    d.add(run.mLetterDue);

    if (const auto* cow = dynamic_cast<const Player*>(run.mPlayer)) {
        d.add(cow->getX());
        d.add(cow->getY());
        d.add(cow->getVelocityY());
        d.add(cow->getJumpCount());
        d.add(cow->isFreeFalling());
    } else {
        d.add(-1);
    }

    for (const engine::Node* layer :
         {run.mItemsFirstLayer, run.mShadowLayer, run.mItemsBottomLayer, run.mItemsLayer, run.mPlayerTopLayer,
          run.mHerdLayer, run.mItemsTopLayer})
        d.addLayer(layer);
    // Bodies are taken in the order of the world's own list, so two worlds with the same bodies
    // made in another order give different digests.
    if (const b2World* world = run.mWorld.get()) {
        d.add(world->GetBodyCount());
        for (const b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
            const b2Vec2& at = body->GetPosition();
            const b2Vec2& velocity = body->GetLinearVelocity();
            d.add(static_cast<int>(body->GetType()));
            d.add(at.x);
            d.add(at.y);
            d.add(body->GetAngle());
            d.add(velocity.x);
            d.add(velocity.y);
            d.add(body->IsEnabled());
        }
    }
    d.addRandomState();
    return d.mHash;
}

GameScene* RunStateDigest::findRun(engine::Node* scene)
{
    if (!scene) return nullptr;
    // Looks at direct children only; a run nested deeper is not found.
    for (engine::Node* child : scene->getChildren())
        if (auto* run = dynamic_cast<GameScene*>(child)) return run;
    return nullptr;
}

std::string RunStateDigest::describe(engine::Node* scene)
{
    const GameScene* run = findRun(scene);
    if (!run) return "none";
    // Sixteen digits and the closing null need 17 characters. The zero padding keeps the length
    // the same for small values.
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIx64, of(*run));
    return text;
}
