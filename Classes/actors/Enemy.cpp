/*
 * Works the farmer through a set of flags and one clock, driven by a one-second tick. While no
 * drive or attack is under way or pending, update adds the tick to mTimer and brings him in, sends
 * him off or lets him attack. Drives and attacks end in call-backs that clear their flags, and
 * decisions wait for those. An attack passes through tryAttack, animateAttack, updatePitchfork at
 * each frame, stopAttack and endAttack. The run's commands mostly set flags that a later decision
 * reads, so they act with a delay.
 */
#include "Classes/actors/Enemy.h"

#include "Classes/actors/Player.h"
#include "Classes/contracts/GameInterface.h"
#include "Classes/kit/ParticleBlast.h"
#include "Classes/kit/ParticleTracktorSmoke.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/kit/Utils.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cstdlib>

using engine::Vec2;

namespace {

constexpr float kEffectInterval = 0.2f;
constexpr float kDriveFrameDelay = 1.f / 30.f;
constexpr float kAttackFrameDelay = 0.04f;
constexpr float kWarningTime = 1.f;
constexpr float kAfterAttackPause = 0.5f;
// The attack frames are wider on the right than the drive frames; drawn this far right the
// tractor stays where it was.
constexpr float kAttackFrameOffsetX = 21.5f;
constexpr Vec2 kSmokePosition{59.f, 97.f};
// Where the engine blast goes off, from the farmer's position.
constexpr Vec2 kBlastOffset{10.f, -180.f};
// The drive frames' size, for the bodies when the picture is missing.
const engine::Size kDriveFrameSize(300.f, 270.f);

// His timers are keyed call-backs, which do not hold him: a run that goes away without ever
// entering the stage (and so without cleaning its nodes up) takes the farmer with it.
const char* const kDecisionKey = "decide";
const char* const kAttackKey = "attack";
const char* const kPitchforkKey = "pitchfork";
const char* const kBreakdownKey = "breakdown";

engine::SpriteFrame* frameNamed(const char* name)
{
    return engine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
}

} // namespace

Enemy* Enemy::create(GameInterface* gameInterface, float x, float y, RunCow* cow)
{
    Enemy* enemy = new Enemy(gameInterface, cow);
    if (!enemy->init(x, y)) {
        delete enemy;
        return nullptr;
    }
    enemy->autorelease();
    return enemy;
}

Enemy::Enemy(GameInterface* gameInterface, RunCow* cow) : PhysicsObject(gameInterface), mPlayer(cow) {}

Enemy::~Enemy()
{
    engine::safeRelease(mDriveAction);
    engine::safeRelease(mAttackAction);
}

bool Enemy::init(float x, float y)
{
    mSprite = engine::Sprite::createWithSpriteFrameName("farmer_drive_01.png");
    if (!mSprite) mSprite = engine::Sprite::create();
    mSprite->setPosition(Vec2(0.f, 0.f));
    addChild(mSprite);

    mShadow = addShadow(60, 2.4f, 1.3f);
    if (mShadow) mShadow->setVisible(false);

    // Without their pictures (an asset error, already reported) he drives without moving his
    // wheels and thrusts without the thrust frames.
    engine::Animate* drive =
        engine::Animate::create(Utils::getAnimation("farmer_drive_", 0, 10, kDriveFrameDelay, 0));
    if (drive)
        engine::assignRetained(mDriveAction,
                               static_cast<engine::Action*>(engine::RepeatForever::create(drive)));
    // Both actions are made once and kept retained because stopAllActions ends the sprite's hold
    // on them; later thrusts and returns to driving run the same objects again.
    engine::assignRetained(mAttackAction,
                           static_cast<engine::Action*>(engine::Animate::create(
                               Utils::getAnimation("farmer_attack_", 0, 13, kAttackFrameDelay, 0))));
    if (mDriveAction) mSprite->runAction(mDriveAction);

    engine::Size size = mSprite->getContentSize();
    if (size.width <= 0.f || size.height <= 0.f) {
        engine::logWarning("Enemy: no farmer picture; his bodies take the drawing's size");
        size = kDriveFrameSize;
    }
    // The boxes scale with the picture: at the fallback size of 300 by 270, the fork is given 165
    // by 5.4 and the tractor 150 by 270.
    mPitchforkBody = createBody(mSprite->getPosition());
    addBoxFixture(mPitchforkBody, 0.55f * size.width, 0.02f * size.height, kFilterFarmer);
    mTractorBody = createBody(mSprite->getPosition());
    addBoxFixture(mTractorBody, 0.5f * size.width, size.height, kFilterFarmer);

    ParticleTracktorSmoke* smoke = ParticleTracktorSmoke::create();
    if (smoke) {
        smoke->setDisplayFrame(frameNamed("fire.png"));
        smoke->setPositionType(engine::ParticleSystem::PositionType::eRelative);
        smoke->setPosition(kSmokePosition);
        addChild(smoke);
    }

    // Visibility marks him as present: the decisions, backOff and beginContact go by it, so he
    // must start hidden.
    setVisible(false);

    startDeciding();
    mHomeX = x;
    mHomeY = y;
    setPosition(Vec2(x, y));
    setPosition(Vec2(-size.width / 2.f, y)); // just off the left edge
    return true;
}

void Enemy::setPosition(const Vec2& position)
{
    engine::Node::setPosition(position);
    if (mShadow) mShadow->setPosition(Vec2(position.x, kShadowY));
}

// ---- decisions

void Enemy::startDeciding()
{
    schedule([this](float dt) { update(dt); }, kDecisionKey, kDecisionInterval);
}

bool Enemy::isDeciding() const
{
    return getScheduler()->isScheduled(kDecisionKey, const_cast<Enemy*>(this));
}

bool Enemy::isThrusting() const
{
    return getScheduler()->isScheduled(kPitchforkKey, const_cast<Enemy*>(this));
}

void Enemy::update(float dt)
{
    // While he is driving, attacking or holding a pending attack, mTimer stands still and no
    // departure is decided. Only a pending attack is passed on, to be tried again at this tick.
    const bool attackPermitted =
        (mMoving || mAttacking || mPendingAttack) ? mPendingAttack : decideComingAndGoing(dt);
    if (attackPermitted) tryAttack();
}

bool Enemy::decideComingAndGoing(float dt)
{
    mTimer += dt;
    if (isVisible()) {
        // With mStayTime 5 and ticks of exactly one second, he may attack at 1, 2, 3 and 4 and
        // leaves at 5. The time an attack takes is not counted, since update does not get here
        // meanwhile.
        if (mTimer < mStayTime && !mBackOff) return true;
        leave();
        return false;
    }
    if (mTimer > mNextShowTime && !mSleeping) {
        // On the first visit mNumberOfAttacks is still 0, so he only shows himself. Later ones add
        // an attack and shorten the wait that follows: 25 seconds before the second visit, 22.5
        // before the third, down to kMinAwayTime.
        if (mAppearances > 0) {
            mNumberOfAttacks = std::min(mNumberOfAttacks + 1, kMaxAttacks);
            mNextShowTime = std::max(mNextShowTime - kAwayTimeStep, kMinAwayTime);
        }
        engine::logDebug("mNumberOfAttacks = %d, mNextShowTime %f", mNumberOfAttacks,
                         static_cast<double>(mNextShowTime));
        if (mSleepRequested) {
            mSleepRequested = false;
            // Here the tick goes on during his sleep and mTimer keeps growing, so the overdue
            // value is saved; after wakeUp he comes at the next tick.
            mSavedTimer = mTimer;
            mSleeping = true;
        } else {
            comeIn();
        }
    }
    return false;
}

void Enemy::comeIn()
{
    ++mAppearances;
    mTimer = 0.f;
    // A back-off belongs to the visit it was asked in. One left over (asked while he was
    // already leaving, or by a sleep taken back before it began) would send him off again
    // the moment he arrives, without a single attack.
    mBackOff = false;
    setVisible(true);
    if (mShadow) mShadow->setVisible(true);
    mMoving = true;
    runAction(engine::Sequence::create(engine::MoveTo::create(kDriveTime, Vec2(mHomeX, mHomeY)),
                                       engine::CallFunc::create(this, &Enemy::endAnimationShow)));
    if (mAppearances > 1 && mGameInterface) mGameInterface->enemyIsComming();
    playEitherEffect("farmer_dont_dare_cow.wav", "farmer_get_you.wav");
}

void Enemy::leave()
{
    // The clock now counts his absence. He stays visible for the whole drive out, until
    // endAnimationHide.
    mTimer = 0.f;
    mBackOff = false;
    mMoving = true;
    mLeaving = true;
    runAction(
        engine::Sequence::create(engine::MoveTo::create(kDriveTime, Vec2(mHomeX - kHideDistance, mHomeY)),
                                 engine::CallFunc::create(this, &Enemy::endAnimationHide)));
    if (mAppearances <= 1)
        mStayTime = 5.f;
    else if (mGameInterface)
        mGameInterface->enemyIsBackingOff();
    if (mExplodePending) {
        showEngineExplode();
        mExplodePending = false;
    }
}

void Enemy::tryAttack()
{
    if (mAttacking || mAttacksDone >= mNumberOfAttacks || mBackOff) return;
    const bool cowFalling = mGameInterface && mGameInterface->isPlayerFalling();
    // If the cow is falling, mPendingAttack makes update come straight back here at each tick with
    // mTimer stopped, so he waits for the fall to end instead of leaving.
    if (!cowFalling) {
        mPendingAttack = false;
        ++mAttacksDone;
        mAttacking = true;
        if (mGameInterface) mGameInterface->showWarningSign();
        scheduleOnce([this](float dt) { animateAttack(dt); }, kAttackKey, kWarningTime);
    } else if (!mBackOff && !mSleepRequested) {
        engine::logDebug("PendingAttack = true");
        mPendingAttack = true;
    }
}

void Enemy::endAnimationShow()
{
    mMoving = false;
}

void Enemy::endAnimationHide()
{
    mAttacksDone = 0;
    mMoving = false;
    mLeaving = false;
    setVisible(false);
    if (mShadow) mShadow->setVisible(false);
    // A sleep asked for while he was on screen begins here, once he is out of sight. The tick
    // stops too, until wakeUp starts it again.
    if (mSleepRequested) {
        mSleepRequested = false;
        mSleeping = true;
        unschedule(kDecisionKey);
    }
}

// ---- the thrust

void Enemy::animateAttack(float)
{
    engine::logDebug("animateAttack");
    if (!mSprite) return;
    SoundPlayer::sharedSoundPlayer()->playEffect("swoosh.wav", kEffectInterval);
    playEitherEffect("farmer_weeh.wav", "farmer_waah.wav");
    mSprite->stopAllActions();
    mSprite->runAction(engine::Sequence::create(static_cast<engine::FiniteTimeAction*>(mAttackAction),
                                                engine::CallFunc::create(this, &Enemy::stopAttack)));
    if (engine::SpriteFrame* frame = frameNamed("farmer_attack_01.png")) mSprite->setDisplayFrame(frame);
    mSprite->setPosition(Vec2(kAttackFrameOffsetX, 0.f));
    // Nothing else resets mPitchforkRetracting, which is still true after an earlier thrust;
    // without this the fork would not move out again.
    mPitchforkReach = 0.f;
    mPitchforkRetracting = false;
    schedule([this](float dt) { updatePitchfork(dt); }, kPitchforkKey);
}

void Enemy::updatePitchfork(float dt)
{
    if (!mPitchforkRetracting) {
        // At 60 frames a second the reach grows by about 8.3 pixels a frame and passes 140 on the
        // 17th, so it overshoots by less than a step. Only the number changes here;
        // updateBodyPosition applies it to the body.
        mPitchforkReach += kPitchforkSpeed * dt;
        if (mPitchforkReach > kPitchforkMaxReach) mPitchforkRetracting = true;
    } else if (mPitchforkReach > 0.f) {
        mPitchforkReach = std::max(mPitchforkReach - kPitchforkSpeed * dt, 0.f);
    }
}

void Enemy::stopAttack()
{
    unschedule(kPitchforkKey);
    // The sweep out and back takes about 0.56 seconds and need not be over when the frames end, so
    // the fork is drawn in here and its body moved below.
    mPitchforkReach = 0.f;
    if (mSprite) {
        mSprite->stopAllActions();
        if (mDriveAction) mSprite->runAction(mDriveAction);
        if (engine::SpriteFrame* frame = frameNamed("farmer_drive_01.png")) mSprite->setDisplayFrame(frame);
        mSprite->setPosition(Vec2(0.f, 0.f));
    }
    updateBodyPosition(mPitchforkBody);
    // mAttacking stays set for this half second more, so no decision directly follows a thrust.
    runAction(engine::Sequence::create(engine::DelayTime::create(kAfterAttackPause),
                                       engine::CallFunc::create(this, &Enemy::endAttack)));
}

void Enemy::endAttack()
{
    mAttacking = false;
    mPendingAttack = false;
}

// ---- the run's commands

void Enemy::backOff(bool withExplosion)
{
    if (!isVisible()) return;
    engine::logDebug("backOff called");
    mBackOff = true;
    // With a pending attack left over, update would skip decideComingAndGoing at each tick while
    // tryAttack refused because of mBackOff, and he would stay.
    mPendingAttack = false;
    if (!withExplosion) return;
    // During the drive out, leave has already looked at mExplodePending, and a flag set now would
    // wait for the end of his next visit; so the blast comes at once.
    if (mLeaving)
        showEngineExplode();
    else
        mExplodePending = true;
}

// While the cow flies the farmer sleeps here; the chase in the sky belongs to his plane
// (EnemyPlane), which the run sends up by itself once the cow has reached flight height.
void Enemy::sleep()
{
    if (mSleeping || mSleepRequested) return;
    engine::logDebug("sleep called");
    mPendingAttack = false;
    mAttacking = false;
    // Neither flag hides him now. A farmer on screen leaves at a later decision and falls asleep
    // in endAnimationHide; one who is away falls asleep in decideComingAndGoing when his next
    // visit is due.
    mBackOff = true;
    mSleepRequested = true;
    // A clock at 0, as during a drive, is saved as the full waiting time, so he returns at the
    // first tick after waking.
    mSavedTimer = mTimer == 0.f ? mNextShowTime : mTimer;
}

void Enemy::wakeUp()
{
    if (mSleeping) {
        engine::logDebug("wakeUp called");
        mSleeping = false;
        mBackOff = false;
        mTimer = mSavedTimer;
        startDeciding();
    } else if (mSleepRequested) {
        // The sleep had not begun, so the tick is still running and only the request is dropped.
        // If mBackOff is still set, a farmer on screen leaves all the same.
        mSleepRequested = false;
    }
}

// ---- the engine blowing up

void Enemy::showEngineExplode(float)
{
    scheduleOnce([this](float dt) { playBreakDownSound(dt); }, kBreakdownKey, 0.25f);
    SoundPlayer::sharedSoundPlayer()->playEffect("boom.wav", kEffectInterval);
    engine::Node* layer = mGameInterface ? mGameInterface->getLayerPlayerTop() : nullptr;
    if (!layer) return;
    const Vec2 world = convertToWorldSpace(getPosition() + kBlastOffset);
    const Vec2 at = layer->convertToNodeSpace(world);

    ParticleBlast* dust = ParticleBlast::create();
    if (dust) {
        dust->setDisplayFrame(frameNamed("dust.png"));
        dust->setPositionType(engine::ParticleSystem::PositionType::eGrouped);
        dust->setAutoRemoveOnFinish(true);
        dust->setPosition(at);
        layer->addChild(dust);
    }

    engine::Sprite* blast = engine::Sprite::createWithSpriteFrameName("blast.png");
    if (!blast) return;
    blast->setScale(0.f);
    blast->setPosition(at);
    layer->addChild(blast);
    blast->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::ScaleTo::create(0.4f, 3.8f), engine::RotateBy::create(0.4f, 98.f),
            engine::Sequence::create(engine::DelayTime::create(0.2f), engine::FadeOut::create(0.2f))),
        engine::RemoveSelf::create(true)));
}

void Enemy::playBreakDownSound(float)
{
    // The number is drawn even for the first breakdown, where it cannot matter, so each breakdown
    // takes one draw from the generator. The first plays farmer_oh_no; later ones go by parity.
    const long draw = lrand48();
    const bool again = mBreakdowns > 0 && (draw & 1) != 0;
    SoundPlayer::sharedSoundPlayer()->playEffect(again ? "farmer_not_again.wav" : "farmer_oh_no.wav",
                                                 kEffectInterval);
    ++mBreakdowns;
}

void Enemy::playEitherEffect(const char* onOdd, const char* onEven)
{
    SoundPlayer::sharedSoundPlayer()->playEffect((lrand48() & 1) != 0 ? onOdd : onEven, kEffectInterval);
}

// ---- physics

void Enemy::beginContact(PhysicsObject* other, b2Body* otherBody, b2Body*)
{
    // His bodies exist while he is hidden too, so touches must be ignored then. His own body is
    // not looked at: a touch by the fork smashes like one by the tractor.
    if (!isVisible() || !other) return;
    const int type = other->getPhysicsObjectType();
    if (type != ePhysicsObjectObstacle && type != ePhysicsObjectJumper) return;
    if (other->isDestroyed()) return;
    other->hitDestory();
    forgetContactOnCow(otherBody);
}

void Enemy::forgetContactOnCow(b2Body* body)
{
    // The run knows its cow as a RunCow; only the real cow keeps lists of what it stands on.
    if (auto* cow = dynamic_cast<Player*>(mPlayer)) cow->cleanupContact(body);
}

void Enemy::updateBodyPosition(b2Body* body)
{
    if (!body || !getParent() || !mGameInterface) return;
    // Bodies are placed in game-layer pixels turned into metres, and his parent may be another
    // layer, hence the way through world space. At 90, 210 there with a reach of 140, the fork
    // stands at 230, 190 before scaling.
    const Vec2 world = getParent()->convertToWorldSpace(getPosition());
    engine::Node* gameLayer = mGameInterface->getGameLayer();
    const Vec2 p = gameLayer ? gameLayer->convertToNodeSpace(world) : world;
    if (body == mTractorBody)
        body->SetTransform(b2Vec2(p.x * kMetresPerPixel, p.y * kMetresPerPixel), 0.f);
    else if (body == mPitchforkBody)
        body->SetTransform(
            b2Vec2((p.x + mPitchforkReach) * kMetresPerPixel, (p.y - kPitchforkDrop) * kMetresPerPixel), 0.f);
}

void Enemy::destroy(bool removeNode)
{
    destroyBody(mPitchforkBody);
    destroyBody(mTractorBody);
    if (!removeNode) return;
    if (mShadow) mShadow->removeFromParentAndCleanup(true);
    mShadow = nullptr;
    if (mSprite) mSprite->removeFromParentAndCleanup(true);
    mSprite = nullptr;
    // Comes last because the parent may hold the last reference, and the farmer can be gone after
    // this call.
    if (getParent()) removeFromParentAndCleanup(true);
}
