/*
 * Ranks a contact once, when it is queued, so sorting needs no cow later: the head against a plain
 * body gives 3 + 0 = 3.
 */
#include "Classes/run/CollidingBodies.h"

#include "Classes/actors/RunCow.h"

CollidingBodies::CollidingBodies(b2Body* bodyA, b2Body* bodyB, const RunCow* player)
    : mBodyA(bodyA), mBodyB(bodyB), mOrder(rankOf(bodyA, player) + rankOf(bodyB, player))
{
}

int CollidingBodies::rankOf(const b2Body* body, const RunCow* player)
{
    if (!player || !body) return 0;
    if (body == player->getHeadBody()) return 3;
    if (body == player->getTorsoBody()) return 2;
    if (body == player->getFeetBody()) return 1;
    return 0;
}
