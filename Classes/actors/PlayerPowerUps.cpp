// The cow's side of flight and of the power-ups: taking off and flying, the bull ride, the
// milk squirt, the shield and the boost and magnet particles.
//
// Not built yet. These are the entry points that the run's power-ups, the save-me and the
// cow's own motion and contact rules call; until the power-ups arrive each one leaves the cow
// as it is (a bull ride is refused), so none of the states they would set (flying, riding,
// squirting, shielded) ever arises.

#include "Classes/actors/Player.h"

void Player::fly(float) {}

void Player::doneFlyUp() {}

void Player::freeFall() {}

void Player::endFlyAnimation() {}

bool Player::startBullMode(float)
{
    return false;
}

bool Player::isInBullMode() const
{
    return (mBullMode || mBullLeaving) && !mDead;
}

void Player::bullExpired() {}

void Player::removeBull() {}

void Player::squirt() {}

void Player::particleRemoved() {}

void Player::milkRemoved(void* player)
{
    if (player) static_cast<Player*>(player)->particleRemoved();
}

void Player::startShield(float) {}

void Player::endShield() {}

void Player::setBoostParticle(float) {}

void Player::setMagnetParticle(float) {}
