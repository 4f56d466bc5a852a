/*
 * A vertically scrolling view that holds its children in an inner container and scrolls by moving
 * that container. A drag moves it directly and records recent samples; release turns them into a
 * speed that deaccelerateScrolling wears down, and animateOverScrollIfNeeded then springs the
 * content back if it lies past an end. The container is anchored at its top left, so its y equals
 * the view height at the top of the content and the content height at the bottom. Touches, the
 * coasting step and container actions all write that position, so starting one usually means
 * stopping another.
 */
#include "Classes/kit/MenuScrollView.h"

#include "Classes/kit/ClipNode.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElastic.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// Three samples give at most two intervals for measuring the release speed.
constexpr std::size_t kHistoryLength = 3;
// Seconds per unit of distance when the content springs back inside its ends.
constexpr float kSpringSecondsPerUnit = 80.f / 4350.f;

template <class T> void pushTrimmed(std::vector<T>& history, const T& value)
{
    history.push_back(value);
    if (history.size() > kHistoryLength) history.erase(history.begin());
}

// Whole units, as the durations are measured.
float wholeDistance(float from, float to)
{
    // The fraction is dropped, so a distance below one unit gives a duration of zero.
    return static_cast<float>(std::abs(static_cast<int>(to - from)));
}
} // namespace

MenuScrollView* MenuScrollView::create(const engine::Size& viewSize)
{
    return engine::createAutoreleasedWith<MenuScrollView>(&MenuScrollView::initWithViewSize, viewSize);
}

MenuScrollView::~MenuScrollView()
{
    engine::safeRelease(mContainer);
}

bool MenuScrollView::initWithViewSize(const engine::Size& viewSize)
{
    if (!initWithColor(engine::Color4B(0, 0, 0, 0), viewSize.width, viewSize.height)) return false;
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(false);
    mContainer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 0.f, 0.f);
    // This reference is the view's own, released in the destructor, besides the one held by the
    // parent-child link.
    mContainer->retain();
    mContainer->setIgnoreAnchorPointForPosition(false);
    mContainer->setAnchorPoint(engine::Vec2(0.f, 1.f));
    mContainer->setPosition(engine::Vec2(0.f, 0.f));
    setScrollContentSize(viewSize);
    LayerColor::addChild(mContainer, 0, engine::kNodeTagInvalid);
    // One extra slot, because pushTrimmed adds the new sample before it erases the oldest.
    mTimeHistory.reserve(kHistoryLength + 1);
    mTouchHistory.reserve(kHistoryLength + 1);
    setTouchMode(engine::eTouchesOneByOne);
    setTouchEnabled(true);
    return true;
}

void MenuScrollView::setScrollContentSize(const engine::Size& size)
{
    const float viewHeight = getContentSize().height;
    // Content shorter than the view is stretched to the view's height, which keeps the top
    // position from exceeding the bottom one. Changing the size also returns the content to its
    // top.
    mScrollContentSize = engine::Size(size.width, std::max(size.height, viewHeight));
    mContainer->setContentSize(mScrollContentSize);
    mContainer->setPosition(engine::Vec2(0.f, viewHeight));
}

void MenuScrollView::addChild(engine::Node* child)
{
    addChild(child, child ? child->getZOrder() : 0, child ? child->getTag() : engine::kNodeTagInvalid);
}

void MenuScrollView::addChild(engine::Node* child, int zOrder)
{
    addChild(child, zOrder, child ? child->getTag() : engine::kNodeTagInvalid);
}

void MenuScrollView::addChild(engine::Node* child, int zOrder, int tag)
{
    // Callers' children land in the container and scroll with it; the container itself, or a child
    // added before it exists, goes to the view.
    if (mContainer && child != mContainer) {
        mContainer->addChild(child, zOrder, tag);
    } else {
        LayerColor::addChild(child, zOrder, tag);
    }
}

// ---------------------------------------------------------------- limits

// The content's top edge at the view's top, less the over-scroll margin.
float MenuScrollView::lowestY() const
{
    return getContentSize().height - kOverScroll;
}

// For a view 400 high and content 1000 high this is 400 + 600 plus the margin, so the content's
// bottom edge can rise above the view's bottom by that margin.
float MenuScrollView::highestY() const
{
    const float viewHeight = getContentSize().height;
    const float extra = std::max(0.f, mScrollContentSize.height - viewHeight);
    return viewHeight + extra + kOverScroll;
}

float MenuScrollView::clampToLimits(float y) const
{
    return std::clamp(y, lowestY(), highestY());
}

// ---------------------------------------------------------------- drawing and time

void MenuScrollView::visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform)
{
    if (!mParent || !mVisible) return;
    // Children are drawn between the push and the pop, so content outside the view's rectangle is
    // cut off.
    renderer.pushScissor(ClipNode::clippingRectOf(*this));
    LayerColor::visit(renderer, parentTransform);
    renderer.popScissor();
}

void MenuScrollView::update(float dt)
{
    mTime += dt;
}

// ---------------------------------------------------------------- touches

void MenuScrollView::registerWithTouchDispatcher()
{
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
}

bool MenuScrollView::acceptsTouches() const
{
    return mParent && (mVisible || mAutoScrolling);
}

engine::Vec2 MenuScrollView::pointInParent(engine::Touch* touch) const
{
    // The parent's space matches boundingBox and does not move with the content, so differences
    // between points are pure finger movement.
    return mParent->convertTouchToNodeSpace(touch);
}

void MenuScrollView::pushSample(float time, const engine::Vec2& point)
{
    pushTrimmed(mTimeHistory, time);
    pushTrimmed(mTouchHistory, point);
}

void MenuScrollView::beginDrag(const engine::Vec2& point)
{
    mTouching = true;
    mTimeHistory.clear();
    mTouchHistory.clear();
    // The drag's clock starts at this touch, so its first sample is at time 0 like the rest.
    mTime = 0.f;
    mVelocity = 0.f;
    mLastTouch = mPrevTouch = point;
    mLastTime = mPrevTime = mTime;
    pushSample(mLastTime, mLastTouch);
    // Stops a spring or an automatic scroll from pulling against the finger. Coasting needs no
    // call here, since deaccelerateScrolling unschedules itself once mTouching is set.
    mContainer->stopAllActions();
    unscheduleUpdate();
    scheduleUpdate();
}

bool MenuScrollView::onTouchBegan(engine::Touch* touch)
{
    if (!acceptsTouches()) return false;
    const engine::Vec2 point = pointInParent(touch);
    if (boundingBox().containsPoint(point)) beginDrag(point);
    // The touch is claimed even outside the view, so that a finger sliding in later can start a
    // drag in onTouchMoved.
    return true;
}

void MenuScrollView::onTouchMoved(engine::Touch* touch)
{
    if (!acceptsTouches()) return;
    const engine::Vec2 point = pointInParent(touch);
    if (!boundingBox().containsPoint(point)) return;
    if (!mTouching) {
        beginDrag(point);
        return;
    }
    const engine::Vec2& at = mContainer->getPosition();
    mContainer->setPosition(engine::Vec2(at.x, clampToLimits(at.y + point.y - mLastTouch.y)));
    mPrevTouch = mLastTouch;
    mLastTouch = point;
    mPrevTime = mLastTime;
    mLastTime = mTime;
    // The previous sample is stored here and the newest is held back until release. The first move
    // therefore repeats the opening sample, which adds no time and no distance to the speed.
    pushSample(mPrevTime, mPrevTouch);
}

void MenuScrollView::onTouchEnded(engine::Touch*)
{
    if (!mVisible && !mAutoScrolling) return;
    pushSample(mLastTime, mLastTouch);
    // The newest moves that all went one way give the speed.
    float sumTime = 0.f, sumDistance = 0.f;
    for (std::size_t i = mTouchHistory.size(); i-- > 1;) {
        const float dt = mTimeHistory[i] - mTimeHistory[i - 1];
        const float dy = mTouchHistory[i].y - mTouchHistory[i - 1].y;
        // A change of direction ends the sum. For heights 100, 120 and 115 only the last step of
        // -5 counts, so the content coasts the way the finger was last going.
        if ((sumDistance > 0.f && dy < 0.f) || (sumDistance < 0.f && dy > 0.f)) break;
        sumTime += dt;
        sumDistance += dy;
    }
    // A plain tap has all its samples at the same time; without this test the division below would
    // be by zero.
    if (sumTime <= 0.f) {
        animateOverScrollIfNeeded();
        return;
    }
    mVelocity = std::clamp(sumDistance / sumTime, -kMaxVelocity, kMaxVelocity);
    // Must be cleared before the coasting step runs, as that step quits while a touch is active.
    mTouching = false;
    unscheduleUpdate();
    // Removing the old schedule first keeps a second release from registering the step twice.
    unschedule(&MenuScrollView::deaccelerateScrolling);
    schedule(&MenuScrollView::deaccelerateScrolling);
}

void MenuScrollView::onTouchCancelled(engine::Touch* touch)
{
    onTouchEnded(touch);
}

// ---------------------------------------------------------------- moving on its own

void MenuScrollView::deaccelerateScrolling(float dt)
{
    if (mTouching) {
        unschedule(&MenuScrollView::deaccelerateScrolling);
        return;
    }
    const engine::Vec2& at = mContainer->getPosition();
    float y = at.y + dt * mVelocity;
    // Tested before clamping, because afterwards y would be within the limits and the hit would go
    // unnoticed.
    const bool hitLimit = y < lowestY() || y > highestY();
    if (hitLimit) {
        y = clampToLimits(y);
        unschedule(&MenuScrollView::deaccelerateScrolling);
    }
    mContainer->setPosition(engine::Vec2(at.x, y));
    const float slowing = kDeceleration * dt;
    if (mVelocity > 0.f)
        mVelocity = std::max(0.f, mVelocity - slowing);
    else
        mVelocity = std::min(0.f, mVelocity + slowing);
    if (mVelocity == 0.f) unschedule(&MenuScrollView::deaccelerateScrolling);
    if (mVelocity == 0.f || hitLimit) animateOverScrollIfNeeded();
}

void MenuScrollView::animateOverScrollIfNeeded()
{
    mContainer->stopAllActions();
    const engine::Vec2 at = mContainer->getPosition();
    float target = at.y;
    // The content height is at least the view height, so at most one of these two corrections
    // applies.
    if (at.y > mScrollContentSize.height) target = mScrollContentSize.height;
    if (at.y < getContentSize().height) target = getContentSize().height;
    if (target == at.y) return;
    // An overshoot of 87 units takes 87 * 80 / 4350 = 1.6 s to spring back.
    const float duration = wholeDistance(at.y, target) * kSpringSecondsPerUnit;
    mContainer->runAction(
        engine::EaseElasticOut::create(engine::MoveTo::create(duration, engine::Vec2(at.x, target))));
}

void MenuScrollView::moveScrollToPosition(float position)
{
    // The position is measured upwards from the bottom end. With content 1000 high in a view of
    // 400, 0 gives a container y of 1000, the bottom, and 600 gives 400, the top. A value past an
    // end is held within the margin and then springs back.
    const float target =
        std::clamp(mScrollContentSize.height - position, lowestY(), mScrollContentSize.height + kOverScroll);
    mContainer->stopAllActions();
    mContainer->setPosition(engine::Vec2(mContainer->getPositionX(), target));
    animateOverScrollIfNeeded();
}

void MenuScrollView::animateScrollToPosition(float position)
{
    // While this is set the view takes touches even when it is not visible.
    mAutoScrolling = true;
    const float target =
        std::clamp(mScrollContentSize.height - position, lowestY(), mScrollContentSize.height + kOverScroll);
    const engine::Vec2 at = mContainer->getPosition();
    // The duration is the distance at the top scrolling speed, and the move begins after a wait of
    // half a second.
    const float duration = wholeDistance(at.y, target) / kMaxVelocity;
    mContainer->stopAllActions();
    mContainer->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::EaseSineOut::create(engine::MoveTo::create(duration, engine::Vec2(at.x, target))),
        engine::CallFunc::create([this] { endAutoScroll(); })));
}

void MenuScrollView::endAutoScroll()
{
    mAutoScrolling = false;
    animateOverScrollIfNeeded();
}

void MenuScrollView::scrollToShow(engine::Node* node)
{
    if (!node || mTouching) return;
    // The node's box in the container, measured down from the content's top edge.
    const engine::Rect box = node->nodeToWorldTransform()
                                 .then(mContainer->worldToNodeTransform())
                                 .applyToRect(engine::Rect(engine::Vec2(), node->getContentSize()));
    const float viewHeight = getContentSize().height;
    // Depths grow downwards from the content's top edge, the same measure as the scrolled amount,
    // so they can be compared directly.
    const float topDepth = mScrollContentSize.height - box.getMaxY();
    const float bottomDepth = mScrollContentSize.height - box.getMinY();
    // Container y = view height + how far the content is scrolled up.
    const float scrolled = mContainer->getPositionY() - viewHeight;
    float wanted = scrolled;
    if (topDepth < scrolled) wanted = topDepth;
    // With a view of 400 at the top and a node from 450 to 500 deep, the content scrolls by 100,
    // just enough to show its lower edge. For a node taller than the view that sticks out at both
    // ends, this later test wins and the lower edge is shown.
    if (bottomDepth > scrolled + viewHeight) wanted = bottomDepth - viewHeight;
    const float extra = std::max(0.f, mScrollContentSize.height - viewHeight);
    // Unlike a drag, this move stays within the content's ends, so no spring back is needed.
    wanted = std::clamp(wanted, 0.f, extra);
    if (wanted == scrolled) return;
    mContainer->stopAllActions();
    // A coasting step would otherwise keep writing the position over the move started below.
    unschedule(&MenuScrollView::deaccelerateScrolling);
    mContainer->runAction(engine::EaseSineOut::create(
        engine::MoveTo::create(0.2f, engine::Vec2(mContainer->getPositionX(), viewHeight + wanted))));
}
