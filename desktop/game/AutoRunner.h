#pragma once

// An automatic player and a cow that cannot die, for whole-run tests, benchmarks and the art
// review run (--start run-review) that play the runner for minutes of game time.
#include "Classes/actors/Player.h"
#include "Classes/level/Obstacle.h"

#include <algorithm>

namespace autorun {

// TEST HOOK: the invulnerable cow. It breaks whatever it runs into (as under the shield),
// the windmills' blades pass through it and the farmer's pitchfork finds it protected, so
// the run never ends; everything else is the real cow.
class InvulnerableCow : public Player {
public:
    using Player::Player;
    void update(float dt) override
    {
        mShield = true;
        mStabProtected = true;
        setSmashing(true);
        Player::update(dt);
    }
};

// Jumps when a block stands in front of the cow higher than its feet, holds the jump up to
// the top of its rise, and jumps again in the air when the block is still higher.
template <class Run> class AutoPlayer {
public:
    void play(Run& run)
    {
        Player* cow = run.cow();
        const float feet = cow->getY() - 64.5f;
        const float ahead = highestBlockAhead(run, cow->getX());
        if (mHolding && (cow->getVelocityY() <= 0.f || ++mHeldFrames > 40)) {
            run.menuUpReleased(nullptr);
            mHolding = false;
        }
        if (ahead <= feet + 2.f || mHolding) return;
        const bool grounded = cow->getJumpCount() == 0 && !cow->isFreeFalling();
        const bool secondJump = cow->getJumpCount() == 1 && cow->getVelocityY() < 150.f;
        if (grounded || secondJump) {
            run.menuUpPressed(nullptr);
            mHolding = true;
            mHeldFrames = 0;
            ++jumps;
        }
    }
    int jumps = 0;

private:
    // The top of the highest block whose sensor is within 200 px in front of the cow.
    static float highestBlockAhead(Run& run, float cowX)
    {
        engine::Node* gameLayer = run.getGameLayer();
        float highest = 0.f;
        for (engine::Node* child : run.getItemsLayer()->getChildren()) {
            auto* block = dynamic_cast<Obstacle*>(child);
            if (!block || block->isDestroyed() || !block->getBody()) continue;
            const int type = block->getPhysicsObjectType();
            if (type != ePhysicsObjectObstacle && type != ePhysicsObjectCage && type != ePhysicsObjectJumper)
                continue;
            // A block's node and picture share one point, its centre.
            const engine::Vec2 at =
                gameLayer->convertToNodeSpace(run.getItemsLayer()->convertToWorldSpace(block->getPosition()));
            const float left = at.x - 0.35f * block->getWidth();
            const float right = at.x + 0.35f * block->getWidth();
            if (right < cowX - 40.f || left > cowX + 200.f) continue;
            highest = std::max(highest, at.y + 0.45f * block->getHeight());
        }
        return highest;
    }

    bool mHolding = false;
    int mHeldFrames = 0;
};

} // namespace autorun
