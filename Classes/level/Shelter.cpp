/*
 * Runs the barn on two timers: the slower update removes it off screen and reports it once when
 * near, while a separate fade sets the picture's opacity by its distance from the cow. Both
 * measure the picture's left edge in the game layer.
 */
#include "Classes/level/Shelter.h"

#include "Classes/actors/RunCow.h"
#include "Classes/contracts/GameInterface.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <algorithm>

Shelter* Shelter::create(GameInterface* gameInterface, float x, float y)
{
    Shelter* shelter = createPlaced<Shelter>(gameInterface, x, y, -20.f);
    // createPlaced calls the override below, which leaves the picture at (0, 0), so the picture
    // gets its starting point here.
    if (shelter && shelter->mSprite) shelter->mSprite->setPosition(shelter->getPosition());
    return shelter;
}

bool Shelter::init()
{
    if (!initSprite(mGameInterface ? mGameInterface->getItemsTopLayer() : nullptr)) return false;
    initBody(0.7f * mWidth, 0.9f * mHeight);
    schedule([this](float dt) { updateSeeThrough(dt); }, "shelter see-through");
    return true;
}

void Shelter::setPosition(const engine::Vec2& position)
{
    engine::Node::setPosition(position);
}

void Shelter::update(float dt)
{
    Obstacle::update(dt);
    // Gone off the left edge: never offered to the animals.
    if (!mSprite) return;
    if (!mNearByReported && getSpritePositionInGameLayer().x - mHalfWidth < kNearByDistance) {
        mNearByReported = true;
        if (mGameInterface) mGameInterface->shelterNearBy(this);
    }
}

void Shelter::updateSeeThrough(float dt)
{
    auto* cow = mGameInterface ? dynamic_cast<RunCow*>(mGameInterface->getPlayer()) : nullptr;
    if (!cow || !mSprite || isDestroyed()) return;
    const float left = getSpritePositionInGameLayer().x - mHalfWidth;
    const float target = left < cow->getPositionX() + kSeeThroughAhead ? kSeeThroughOpacity : 255.f;
    const float step = kFadePerSecond * dt;
    // The clamp stops the fade exactly on its target. At 60 frames a second a step is 1020 / 60 =
    // 17, so going from 255 to 90 takes ten frames.
    mOpacity = target < mOpacity ? std::max(target, mOpacity - step) : std::min(target, mOpacity + step);
    mSprite->setOpacity(static_cast<std::uint8_t>(mOpacity));
}

void Shelter::destroy(bool removeNode)
{
    // The run drops its reference first, because the base call may detach and free this object.
    if (mGameInterface) mGameInterface->clearCurrentShelter(this);
    Obstacle::destroy(removeNode);
}
