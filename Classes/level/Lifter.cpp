/*
 * Builds a platform from two posts, a shadow, chains and planks, and clears away the posts and
 * shadow once the right post has left the screen. init puts these three in layers of the game
 * interface instead of under the lifter, so setPosition and destroy have to handle each of them.
 * The planks become separate objects in the items layer; the lifter keeps no pointer to them, and
 * neither moving nor destroying it touches them.
 */
#include "Classes/level/Lifter.h"

#include "Classes/contracts/GameInterface.h"
#include "Classes/level/ObstacleWoodenFloor.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

using engine::Vec2;

namespace {

constexpr float kPostRise = 200.f;
constexpr float kShadowY = 80.f;
constexpr float kShadowBehindRightPost = 25.f;
constexpr float kPulleyX = 90.f;
constexpr float kFirstLinkAboveFloor = 25.f;
constexpr float kPlankInset = 7.f;
constexpr float kPlankRise = 70.f;
constexpr unsigned int kChainCapacity = 29;

} // namespace

Lifter* Lifter::create(GameInterface* gameInterface, float x, float y, float length)
{
    auto* lifter = new Lifter(gameInterface);
    // A failed init is deleted directly, which is right only because autorelease has not been
    // called yet.
    if (!lifter->init(x, y, length)) {
        delete lifter;
        return nullptr;
    }
    lifter->autorelease();
    lifter->schedule(&Lifter::update, 0.5f);
    return lifter;
}

Lifter::~Lifter()
{
    engine::safeRelease(mRightPost);
    engine::safeRelease(mLeftPost);
    engine::safeRelease(mShadow);
}

int Lifter::plankCount(float length, float plankWidth)
{
    if (plankWidth <= 0.f || length <= 0.f) return 0;
    // Adding 0.5 before the cast rounds to nearest: for length 700 and planks 140 wide, 700 / 119
    // is 5.88, so 6 planks.
    return static_cast<int>(length / (kPlankOverlap * plankWidth) + 0.5f);
}

bool Lifter::init(float x, float y, float length)
{
    mLength = length;
    mFloorY = kFloorY;
    engine::Sprite* left = engine::Sprite::createWithSpriteFrameName("chain_holder.png");
    engine::Sprite* right = engine::Sprite::createWithSpriteFrameName("chain_holder.png");
    engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName("shadow.png");
    // Checked before anything is retained or added to a layer, so a failure leaves nothing to
    // undo.
    if (!left || !right || !shadow) {
        engine::logWarning("Lifter: missing the post or shadow frame");
        return false;
    }
    engine::assignRetained(mLeftPost, left);
    engine::assignRetained(mRightPost, right);
    engine::assignRetained(mShadow, shadow);
    mLeftPost->setPosition(Vec2(0.f, 0.f));
    mRightPost->setPosition(Vec2(length, 0.f));
    if (engine::Node* behind = mGameInterface ? mGameInterface->getItemsFirstItemsLayer() : nullptr) {
        behind->addChild(mLeftPost);
        behind->addChild(mRightPost);
    }
    const engine::Size post = mRightPost->boundingBox().size;
    mHalfWidth = post.width / 2.f;
    mHalfHeight = post.height / 2.f;

    mShadow->setOpacity(50);
    // Stretches the shadow to 140 more than the platform: for length 700 and a picture 420 wide
    // the scale is 840 / 420 = 2.
    mShadow->setScaleX((length + 140.f) / mShadow->getContentSize().width);
    mShadow->setScaleY(1.7f);
    if (engine::Node* top = mGameInterface ? mGameInterface->getItemsTopLayer() : nullptr)
        top->addChild(mShadow);

    // Needs mLength and the three sprites to be set, and must come before addPlanks, which reads
    // the node's x as the platform's left end.
    setPosition(Vec2(x + mLeftPost->boundingBox().size.width / 2.f, y + kPostRise));
    addChains(mLeftPost);
    addChains(mRightPost);
    addPlanks();
    return true;
}

void Lifter::addChains(engine::Sprite* post)
{
    engine::SpriteFrame* link = engine::SpriteFrameCache::getInstance()->spriteFrameByName("chain.png");
    if (!link || link->getRect().size.height <= 0.f) {
        engine::logWarning("Lifter: no sprite frame chain.png");
        return;
    }
    const float linkHeight = link->getOriginalSize().height;
    // The cast drops a partial link: a post 400 high with links of 30 gives 305 / 30, so 10 links.
    // A post shorter than kFloorY gets none.
    const int links = static_cast<int>((post->getContentSize().height - kFloorY) / linkHeight);
    engine::SpriteBatchNode* chain =
        engine::SpriteBatchNode::createWithTexture(link->getTexture(), kChainCapacity);
    // Without a batch node the links hang directly on the post. Either way their positions are in
    // the post's own coordinates, so they move with it.
    engine::Node* holder = chain ? static_cast<engine::Node*>(chain) : post;
    if (chain) post->addChild(chain);
    for (int i = 0; i < links; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(link);
        sprite->setPosition(
            Vec2(kPulleyX, kFloorY + kFirstLinkAboveFloor + static_cast<float>(i) * linkHeight));
        holder->addChild(sprite);
    }
}

void Lifter::addPlanks()
{
    engine::SpriteFrame* plank = engine::SpriteFrameCache::getInstance()->spriteFrameByName("wood_floor.png");
    engine::Node* layer = mGameInterface ? mGameInterface->getItemsLayer() : nullptr;
    if (!plank || !layer) return;
    // Each plank starts 85 % of a width after the last, so neighbours overlap by 15 %: planks 140
    // wide are 119 apart.
    const float step = kPlankOverlap * plank->getOriginalSize().width;
    const float left = getPositionX();
    // Runs from right to left, so the leftmost plank is added to the layer last.
    for (int k = plankCount(mLength, plank->getOriginalSize().width) - 1; k >= 0; --k) {
        WoodenFloor* floor = WoodenFloor::create(
            mGameInterface, left + static_cast<float>(k) * step + kPlankInset, kFloorY + kPlankRise);
        if (floor) layer->addChild(floor);
    }
}

void Lifter::update(float)
{
    if (!mRightPost || !mGameInterface || !mGameInterface->getGameLayer()) return;
    const engine::Node* parent = mRightPost->getParent();
    // The post and the game layer may have different parents, so the position goes through world
    // space before it is compared.
    const Vec2 world =
        parent ? parent->convertToWorldSpace(mRightPost->getPosition()) : mRightPost->getPosition();
    // The right post is the last part to leave. With a half width of 40 the lifter goes once that
    // post's centre is left of -70.
    if (mGameInterface->getGameLayer()->convertToNodeSpace(world).x + mHalfWidth < kOffScreenLeft) {
        unschedule(&Lifter::update);
        destroy(true);
    }
}

void Lifter::setPosition(const Vec2& position)
{
    if (mLeftPost) mLeftPost->setPosition(position);
    if (mRightPost) mRightPost->setPosition(Vec2(position.x + mLength, position.y));
    if (mShadow) mShadow->setPosition(Vec2(position.x + mLength - kShadowBehindRightPost, kShadowY));
    engine::Node::setPosition(position);
}

void Lifter::destroy(bool removeNode)
{
    // The lifter has no body to drop, so a call with false changes nothing.
    if (!removeNode) return;
    if (mLeftPost) mLeftPost->removeFromParentAndCleanup(true);
    if (mRightPost) mRightPost->removeFromParentAndCleanup(true);
    if (mShadow) mShadow->removeFromParentAndCleanup(true);
    // Comes last because leaving the parent may release the final reference to this object.
    if (getParent()) removeFromParentAndCleanup(true);
}
