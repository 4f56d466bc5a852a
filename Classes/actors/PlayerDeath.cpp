// The cow's death and the short immunity after an antibiotic absorbed a stab.

#include "Classes/actors/Player.h"

#include "Classes/contracts/GameInterface.h"
#include "Classes/kit/ParticleMilk.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using engine::Vec2;

namespace {

constexpr float kDeathPause = 0.35f;
constexpr float kDeathRise = 25.f;
constexpr float kDeathRiseTime = 0.2f;
constexpr float kDeathDropTime = 0.4f;

} // namespace

void Player::die(DeathReason reason)
{
    // Two deadly contacts in one frame kill once; nothing kills while taking off or dropping
    // from a flight.
    if (mDead || mFlyAnimation) return;
    if (mGameInterface) mGameInterface->beforeDeathAnimation(reason);
    playEffect("dead.wav");
    mDead = true;
    if (mGameInterface) mGameInterface->stopScrolling();

    if (mSprite) mSprite->stopAllActions();
    if (mSquirting && mMilkParticle) mMilkParticle->stopSystem();
    mGravity = kGravity;
    if (!mSprite) return;

    // Where the sprite is in the game layer, so that the drop takes it just past the bottom.
    Vec2 inGameLayer = convertToWorldSpace(mSprite->getPosition());
    if (mGameInterface && mGameInterface->getGameLayer())
        inGameLayer = mGameInterface->getGameLayer()->convertToNodeSpace(inGameLayer);
    const float height = mSprite->boundingBox().size.height;
    if (mEffectsNode) mEffectsNode->removeAllChildren();
    mSprite->removeAllChildren();
    mSprite->setPosition(Vec2(0.f, 0.f));

    const float drop = -kDeathRise - (inGameLayer.y + height / 2.f);
    mSprite->runAction(engine::Sequence::create(mHitAction, engine::DelayTime::create(kDeathPause),
                                                engine::MoveBy::create(kDeathRiseTime, Vec2(0.f, kDeathRise)),
                                                engine::MoveBy::create(kDeathDropTime, Vec2(0.f, drop)),
                                                engine::CallFunc::create(this, &Player::endDeathAnimation)));
}

void Player::endDeathAnimation()
{
    if (mGameInterface) mGameInterface->onPlayerDied();
}

void Player::endStrinks()
{
    mStabProtected = false;
}
