// The main menu's title picture: the rays streaming towards the cow, the farmer driving in
// on his tractor, the cow running in front of him, and their drift when the device tilts.
#include "Classes/frontend/MenuScene.h"

#include "Classes/kit/ParticleTracktorSmoke.h"
#include "Classes/kit/Utils.h"
#include "Classes/store/StoreWidgets.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using engine::Vec2;

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.f;
constexpr float kTitleX = 460.f;
constexpr float kTiltRange = 160.f;

// Divides lrand48's range, 0 to 2^31 - 1, by 2^31. The largest values round up in the conversion
// to float, so the result runs from 0 to 1 with 1 itself possible.
float uniform()
{
    return static_cast<float>(lrand48()) / 2147483648.f;
}

engine::RepeatForever* animation(const char* prefix, int frames)
{
    engine::Animate* animate = Utils::getAnimateAction(prefix, 0, frames, 1.f / 30.f, 0);
    return animate ? engine::RepeatForever::create(animate) : nullptr;
}

} // namespace

// Lays one ray on each whole degree, at a random distance d from the point (400, 0). The sizes and
// opacities set here last until the first updateTitle, which works them out anew around the cow.
void MenuScene::addRays(engine::Node* batch)
{
    mRays.clear();
    mRayStretch.clear();
    for (int f = 0; f < kRayCount; ++f) {
        const float d = uniform() * mRayLength;
        const float stretch = 0.3f + uniform() * 2.5f;
        engine::Sprite* ray = StoreWidgets::sprite("line.png");
        const float angle = static_cast<float>(f);
        ray->setScaleX(d / mRayLength);
        ray->setScaleY(d / mRayLength * stretch);
        ray->setOpacity(static_cast<unsigned char>(d * 255.f / mRayLength));
        ray->setRotation(angle);
        // Angles run clockwise from straight up, as setRotation counts them, hence sine for x and
        // cosine for y: 0 points up, 90 to the right. updateTitle reads the direction back from
        // the rotation, so nothing else may turn a ray.
        ray->setPosition(Vec2(400.f + d * std::sin(angle * kDegrees), d * std::cos(angle * kDegrees)));
        batch->addChild(ray);
        mRays.push_back(ray);
        mRayStretch.push_back(stretch);
    }
}

void MenuScene::removeRays()
{
    for (engine::Sprite* ray : mRays)
        ray->removeFromParentAndCleanup(true);
    // The vectors hold plain pointers, which must not outlive the removed sprites. Both are
    // emptied together because updateTitle uses one index for the two.
    mRays.clear();
    mRayStretch.clear();
}

void MenuScene::addFarmer()
{
    mFarmerSprite = StoreWidgets::sprite("farmer_splash_01.png");
    const float half = mFarmerSprite->getContentSize().height / 2.f;
    // Half a height below zero puts his top edge on the screen's bottom edge, out of sight until
    // the move.
    mFarmerSprite->setPosition(Vec2(kTitleX, -half));
    addChild(mFarmerSprite);
    if (engine::RepeatForever* drive = animation("farmer_splash_", 9)) mFarmerSprite->runAction(drive);
    // He comes to rest after 2.5 + 1.2 = 3.7 s, or 1.7 s on return from a game. The cow is there
    // at 2.7 s or 1.6 s, so farmerArrived lets the tilt take over when both moves have ended.
    mFarmerSprite->runAction(engine::Sequence::create(
        engine::DelayTime::create(mReturnFromGame ? 0.5f : 2.5f),
        engine::CallFunc::create([this] { addSmoke(); }),
        engine::EaseBounceOut::create(engine::MoveTo::create(1.2f, Vec2(kTitleX, half - 1.f))),
        engine::CallFunc::create([this] { farmerArrived(); })));
}

void MenuScene::addCow()
{
    mCowSprite = StoreWidgets::sprite("cow_splash_01.png");
    const float half = mCowSprite->getContentSize().height / 2.f;
    mCowSprite->setPosition(Vec2(kTitleX, -half));
    addChild(mCowSprite);
    if (engine::RepeatForever* run = animation("cow_splash_", 13)) mCowSprite->runAction(run);
    mCowSprite->runAction(engine::Sequence::create(engine::DelayTime::create(mReturnFromGame ? 0.1f : 1.2f),
                                                   engine::MoveTo::create(1.5f, Vec2(kTitleX, half - 1.f))));
}

void MenuScene::addSmoke()
{
    ParticleTracktorSmoke* smoke = ParticleTracktorSmoke::create();
    engine::SpriteFrame* fire = engine::SpriteFrameCache::getInstance()->spriteFrameByName("fire.png");
    if (!smoke || !fire) return;
    smoke->setDisplayFrame(fire);
    smoke->setPositionType(engine::ParticleSystem::PositionType::eRelative);
    smoke->setPosition(Vec2(65.f, 223.f));
    // As the farmer's child the smoke is placed in his own space and travels with him.
    mFarmerSprite->addChild(smoke);
}

void MenuScene::farmerArrived()
{
    mIgnoreAcceleration = false;
}

// Only sets targets; updateTitle does the moving. A reading of 0.05 gives 0.5 * 160 = 80, so the
// cow heads for 540 and the farmer for 380. Readings beyond 0.1 either way are clamped, which
// keeps both targets between 300 and 620.
void MenuScene::didAccelerate(const engine::Acceleration& acceleration)
{
    const float tilt = std::max(-1.f, std::min(1.f, static_cast<float>(acceleration.x) * 10.f)) * kTiltRange;
    mCowTargetX = 400.f + tilt + 60.f;
    mFarmerTargetX = 400.f - tilt + 60.f;
}

void MenuScene::update(float dt)
{
    updateTitle(dt);
}

void MenuScene::updateTitle(float dt)
{
    // Targets are 0 until the first reading, and moving earlier than farmerArrived would fight the
    // entrance actions over the position.
    if (!mIgnoreAcceleration && mFarmerTargetX > 0.f && mCowTargetX > 0.f) {
        const float farmerX = mFarmerSprite->getPositionX();
        const float cowX = mCowSprite->getPositionX();
        // Covers the fraction dt of the remaining way, so the drift slows as it nears the target:
        // 160 away at dt 0.05 moves 8.
        mFarmerSprite->setPosition(
            Vec2(farmerX + (mFarmerTargetX - farmerX) * dt, mFarmerSprite->getContentSize().height / 2.f));
        mCowSprite->setPosition(
            Vec2(cowX + (mCowTargetX - cowX) * dt, mCowSprite->getContentSize().height / 2.f));
    }
    const float centre = mCowSprite->getPositionX();
    for (std::size_t i = 0; i < mRays.size(); ++i) {
        engine::Sprite* ray = mRays[i];
        const float angle = ray->getRotation() * kDegrees;
        const float cosine = std::cos(angle);
        // A ray lying flat keeps its distance in x, where y says nothing.
        float d = std::fabs(cosine) > 1e-3f ? ray->getPositionY() / cosine
                                            : (ray->getPositionX() - centre) / std::sin(angle);
        // The distance shrinks, so rays run inwards, and one that passes the centre starts again
        // at the far end. With a length of 1000 and dt 0.05, a ray at 40 goes to -20 and then to
        // 980.
        d -= dt * kRaySpeed;
        if (d < 0.f) d += mRayLength;
        const float scale = 2.f * d / mRayLength;
        ray->setScaleX(scale);
        ray->setScaleY(scale * mRayStretch[i]);
        // Full opacity is reached at half the ray length; beyond it the product passes 255 and
        // would not fit the unsigned char without the min.
        ray->setOpacity(static_cast<unsigned char>(std::min(255.f, d * 510.f / mRayLength)));
        ray->setPosition(Vec2(centre + d * std::sin(angle), d * cosine));
    }
}
