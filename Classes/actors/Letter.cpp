/*
 * Builds a letter from a shine and a label, watches it with a slow timer and ends it in one of two
 * ways. A touch by the cow marks it collected, tells the run and sends the label to the HUD, where
 * an action sequence finally calls destroy. Drifting off the left edge reports it missed and
 * destroys it at once. Both ways end in destroy, and the shared mReported flag keeps the second
 * report from going out.
 */
#include "Classes/actors/Letter.h"

#include "Classes/contracts/GameInterface.h"
#include "Classes/contracts/HudLayer.h"
#include "Classes/kit/SoundPlayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseExponential.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <string>

using engine::Vec2;

namespace {

constexpr float kLabelScale = 1.8f;
constexpr float kShineScale = 0.6f;
constexpr unsigned char kShineOpacity = 128;
constexpr float kShineTurnTime = 3.f;
constexpr float kBobHeight = 15.f;
constexpr float kBobTime = 0.3f;

} // namespace

Letter* Letter::create(GameInterface* gameInterface, float x, float y, char letter)
{
    auto* item = new Letter(gameInterface);
    if (!item->init(letter)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    // The given x is the shine's left edge. The bounding box includes the 0.6 scale, so a frame
    // 100 wide would put the centre at x + 30.
    item->mX = x + item->mShine->boundingBox().size.width / 2.f;
    item->mY = y;
    item->setPosition(Vec2(item->mX, item->mY));
    item->schedule(&Letter::update, 0.5f);
    return item;
}

Letter::~Letter()
{
    // The qualified name is needed because Letter's own destroyBody, which takes no argument,
    // hides the base's.
    PhysicsObject::destroyBody(mBody);
    engine::safeRelease(mLabel);
    engine::safeRelease(mShine);
}

bool Letter::init(char letter)
{
    mLetter = letter;
    engine::Sprite* shine = engine::Sprite::createWithSpriteFrameName("shine_effect.png");
    engine::LabelBMFont* label = engine::LabelBMFont::create(std::string(1, letter), "font_green.fnt");
    if (!shine || !label) {
        engine::logWarning("Letter: missing shine_effect.png or font_green.fnt");
        return false;
    }
    engine::assignRetained(mShine, shine);
    engine::assignRetained(mLabel, label);

    mShine->setPosition(Vec2(0.f, 0.f));
    mShine->setOpacity(kShineOpacity);
    mShine->setScale(kShineScale);
    mShine->runAction(engine::RepeatForever::create(engine::RotateBy::create(kShineTurnTime, 360.f)));
    addChild(mShine);

    mLabel->setScale(kLabelScale);
    mLabel->setPosition(Vec2(0.f, 0.f));
    // Up 15 in 0.3 s and down 15 in 0.3 s: each 0.6 s cycle ends where it began, so the label does
    // not drift.
    mLabel->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::MoveBy::create(kBobTime, Vec2(0.f, kBobHeight))),
        engine::EaseSineInOut::create(engine::MoveBy::create(kBobTime, Vec2(0.f, -kBobHeight))))));
    addChild(mLabel);

    const engine::Size size = mLabel->boundingBox().size;
    mWidth = size.width;
    mHeight = size.height;
    mHalfWidth = mWidth / 2.f;
    mHalfHeight = mHeight / 2.f;
    // The circle's radius is half the label's scaled width, and its filter lets only runners touch
    // it.
    mBody = createBody(mLabel->getPosition());
    addCircleFixture(mBody, mHalfWidth, kFilterPickUp);
    return true;
}

Vec2 Letter::labelPositionInGameLayer() const
{
    engine::Layer* gameLayer = mGameInterface ? mGameInterface->getGameLayer() : nullptr;
    const engine::Node* parent = mLabel ? mLabel->getParent() : nullptr;
    if (!mLabel || !parent || !gameLayer) return getPosition();
    return gameLayer->convertToNodeSpace(parent->convertToWorldSpace(mLabel->getPosition()));
}

void Letter::update(float)
{
    // Tests the label's right edge: with a half width of 20, a label at x -50 stays and one at -51
    // is gone.
    if (labelPositionInGameLayer().x + mHalfWidth >= kOffScreenLeft) return;
    unschedule(&Letter::update);
    reportMissed();
    destroy(true);
}

void Letter::reportMissed()
{
    if (mReported) return;
    mReported = true;
    if (mGameInterface) mGameInterface->missedLetter(mLetter);
}

void Letter::beginContact(PhysicsObject* other, b2Body*, b2Body*)
{
    if (!other || other->getPhysicsObjectType() != ePhysicsObjectPlayer || mCollected) return;
    // Both flags are set before anything else happens. The first stops the cow's other bodies from
    // eating the letter again, the second keeps destroy from reporting an eaten letter as missed.
    mCollected = true;
    mReported = true;
    if (mGameInterface) mGameInterface->eatLetter(mLetter);
    if (mShine) {
        mShine->removeFromParentAndCleanup(true);
        engine::safeRelease(mShine);
    }
    SoundPlayer::sharedSoundPlayer()->playEffect("daily_word.wav", 0.2f);
    flyToBanner();
    // The off-screen check must not cut the flight short.
    unschedule(&Letter::update);
}

void Letter::flyToBanner()
{
    if (!mLabel) return;
    HudLayer* hud = mGameInterface ? mGameInterface->getGameHud() : nullptr;
    const float realH = mGameInterface ? mGameInterface->getRealH() : 0.f;
    if (hud && mLabel->getParent()) {
        // The world position is read while the label still has its parent, then converted into HUD
        // space, so the label changes layers without a visible jump.
        const Vec2 onScreen = mLabel->getParent()->convertToWorldSpace(mLabel->getPosition());
        mLabel->retain();
        mLabel->removeFromParentAndCleanup(true);
        hud->addChild(mLabel);
        mLabel->setPosition(hud->convertToNodeSpace(onScreen));
        mLabel->release();
    }
    // Without a HUD the label was not moved and still bobs, which would pull against the flight.
    mLabel->stopAllActions();
    auto* fly = engine::Spawn::create(engine::MoveTo::create(kFlyTime, Vec2(400.f, realH + 50.f)),
                                      engine::FadeTo::create(kFlyTime, 128));
    // The body goes with the first action of the sequence, not inside the contact call itself. The
    // last action takes the whole letter away.
    mLabel->runAction(engine::Sequence::create(engine::CallFunc::create(this, &Letter::destroyBody),
                                               engine::EaseExponentialOut::create(fly),
                                               engine::CallFunc::create(this, &Letter::endLetterAnimation)));
}

void Letter::destroyBody()
{
    PhysicsObject::destroyBody(mBody);
}

void Letter::endLetterAnimation()
{
    destroy(true);
}

void Letter::destroy(bool removeNode)
{
    destroyBody();
    // Told before the node leaves its parent, which may hold the last reference to it.
    reportMissed();
    if (!removeNode) return;
    // After the flight has begun the label may hang in the HUD, so removing the letter's node
    // would not take it along.
    if (mLabel) mLabel->removeFromParentAndCleanup(true);
    if (mShine) mShine->removeFromParentAndCleanup(true);
    if (getParent()) removeFromParentAndCleanup(true);
}
