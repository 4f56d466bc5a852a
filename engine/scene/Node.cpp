/*
 * Keeps the scene tree and drives each node's life in it. Geometry setters leave the local matrix
 * dirty, nodeToParentTransform rebuilds it on demand, and visit chains it with the parent's matrix
 * on the way down to drawing. Adding and removing children handles their reference counts and,
 * under a running parent, fires the enter and exit hooks, which resume and pause the node's timers
 * and actions. Reordering also just sets a flag; visit settles it by sorting before it draws.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/render/ShaderProgram.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// One counter serves the children of every parent, so a later attach or reorder gets a higher
// number until the counter wraps.
unsigned int gNextOrderOfArrival = 1;

// Lower z wins, then earlier arrival: z -1 with arrival 20 precedes z 0 with arrival 5, which
// precedes z 0 with arrival 9.
bool drawsBefore(const Node* a, const Node* b)
{
    return a->getZOrder() < b->getZOrder() ||
           (a->getZOrder() == b->getZOrder() && a->getOrderOfArrival() < b->getOrderOfArrival());
}
} // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

Node::Node()
{
    Director* director = Director::getInstance();
    // Both managers are retained because the destructor still has to call them.
    mScheduler = director->getScheduler();
    mScheduler->retain();
    mActionManager = director->getActionManager();
    mActionManager->retain();
}

Node::~Node()
{
    // Must come before the managers are released. The update callback holds a bare pointer to this
    // node, so it must not outlast it.
    mScheduler->unscheduleAllForTarget(this);
    mActionManager->removeAllActionsFromTarget(this);
    for (Node* child : mChildren) {
        // Someone else may still hold the child, so its pointer to this dying node is cleared
        // before the release. No exit hook or cleanup runs here.
        child->mParent = nullptr;
        child->release();
    }
    safeRelease(mUserObject);
    safeRelease(mShaderProgram);
    mActionManager->release();
    mScheduler->release();
}

// ---------------------------------------------------------------- geometry

void Node::setPosition(const Vec2& position)
{
    mPosition = position;
    mTransformDirty = true;
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    if (anchor == mAnchorPoint) return;
    mAnchorPoint = anchor;
    // The anchor in points depends on both anchor and size, so setContentSize repeats this
    // product. Anchor (0.5, 0.5) on a 200 by 100 node gives (100, 50).
    mAnchorPointInPoints = Vec2(mContentSize.width * anchor.x, mContentSize.height * anchor.y);
    mTransformDirty = true;
}

void Node::setContentSize(const Size& size)
{
    if (size == mContentSize) return;
    mContentSize = size;
    mAnchorPointInPoints = Vec2(size.width * mAnchorPoint.x, size.height * mAnchorPoint.y);
    mTransformDirty = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    mIgnoreAnchorPointForPosition = ignore;
    mTransformDirty = true;
}

void Node::setScale(float scale)
{
    mScaleX = mScaleY = scale;
    mTransformDirty = true;
}

void Node::setScaleX(float scaleX)
{
    mScaleX = scaleX;
    mTransformDirty = true;
}

void Node::setScaleY(float scaleY)
{
    mScaleY = scaleY;
    mTransformDirty = true;
}

void Node::setRotation(float degrees)
{
    mRotation = degrees;
    mTransformDirty = true;
}

// ---------------------------------------------------------------- transforms

const AffineTransform& Node::nodeToParentTransform() const
{
    // The cached matrix holds only while the flag is clear, so code that changes position, anchor,
    // size, scale or rotation must set it.
    if (!mTransformDirty) return mTransform;
    float x = mPosition.x;
    float y = mPosition.y;
    // Here the position places the node's origin. Adding the anchor cancels the subtraction below
    // for an unscaled, unrotated node, while scale and rotation still work around the anchor.
    if (mIgnoreAnchorPointForPosition) {
        x += mAnchorPointInPoints.x;
        y += mAnchorPointInPoints.y;
    }
    // Clockwise rotation in a y-up space.
    float cosine = 1.f;
    float sine = 0.f;
    if (mRotation != 0.f) {
        // Negated because the usual matrix turns counterclockwise: 90 degrees gives cosine 0 and
        // sine -1, which sends (1, 0) to (0, -1).
        float radians = -degreesToRadians(mRotation);
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    // Translate so the anchor point lands on the position: T(position) * R * S * T(-anchor).
    Vec2 anchor = mAnchorPointInPoints;
    // With position (100, 100), anchor (50, 25) in points, scale 2 and no rotation this gives (0,
    // 50); the anchor then maps to (0 + 100, 50 + 50), the position again.
    x -= cosine * anchor.x * mScaleX - sine * anchor.y * mScaleY;
    y -= sine * anchor.x * mScaleX + cosine * anchor.y * mScaleY;
    mTransform = AffineTransform{cosine * mScaleX, sine * mScaleX, -sine * mScaleY, cosine * mScaleY, x, y};
    mTransformDirty = false;
    return mTransform;
}

AffineTransform Node::parentToNodeTransform() const { return nodeToParentTransform().inverted(); }

AffineTransform Node::nodeToWorldTransform() const
{
    // Applies the node's own matrix first, then each ancestor's outwards. It walks the live parent
    // chain and so does not depend on visit having filled mWorldTransform.
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = mParent; p; p = p->mParent) t = t.then(p->nodeToParentTransform());
    return t;
}

// Needs a non-zero scale on both axes here and in every ancestor, since a flattened matrix has no
// inverse.
AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + mAnchorPointInPoints);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    // The offset is in node units, so it comes off after the conversion; convertToWorldSpaceAR
    // adds it before converting.
    return convertToNodeSpace(worldPoint) - mAnchorPointInPoints;
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const
{
    return convertToNodeSpaceAR(touch->getLocation());
}

Rect Node::boundingBox() const
{
    // Covers this node's own content size; children reaching beyond it are not counted.
    return nodeToParentTransform().applyToRect(Rect(0.f, 0.f, mContentSize.width, mContentSize.height));
}

// ---------------------------------------------------------------- hierarchy

void Node::addChild(Node* child) { addChild(child, child ? child->mZOrder : 0, child ? child->mTag : kNodeTagInvalid); }

// Null is tolerated while the tag is picked, so that the three-argument overload can deal with it.
void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->mTag : kNodeTagInvalid); }

void Node::addChild(Node* child, int zOrder, int tag)
{
    ENGINE_ASSERT(child, "Node::addChild: child is null");
    ENGINE_ASSERT(!child || !child->mParent, "Node::addChild: child already has a parent");
    ENGINE_ASSERT(child != this, "Node::addChild: a node cannot be its own child");
    // Repeats the asserted conditions so that a bad call leaves the tree untouched even where an
    // assertion does not stop the program.
    if (!child || child->mParent || child == this) return;
    attachChild(child, zOrder, tag);
    // Runs after attaching, so the child already sees its parent. Under a parent that is not
    // running the hooks wait until the parent's own hooks walk its children.
    if (mRunning) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::attachChild(Node* child, int zOrder, int tag)
{
    child->retain();
    child->mParent = this;
    child->mZOrder = zOrder;
    child->mTag = tag;
    // A fresh number puts the child after its present siblings of equal z.
    child->mOrderOfArrival = gNextOrderOfArrival++;
    mChildren.push_back(child);
    mReorderChildDirty = true;
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child) return;
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end()) return;
    detachChild(static_cast<std::size_t>(it - mChildren.begin()), cleanup);
}

void Node::detachChild(std::size_t index, bool cleanup)
{
    Node* child = mChildren[index];
    // Keep the child alive through its exit hooks, which may change this node's children.
    child->retain();
    // The parent pointer is still set while the exit hooks and cleanup run.
    if (mRunning) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, timers and actions stay registered, so a child added elsewhere can carry on
    // with them.
    if (cleanup) child->cleanup();
    // The index may be stale by now, and a hook may already have removed the child. Searching
    // again keeps the list's reference from being released twice.
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it != mChildren.end()) {
        mChildren.erase(it);
        child->mParent = nullptr;
        child->release();
    }
    // Balances the retain above and may destroy the child.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    // Takes out just the first match; other children with the same tag stay.
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        logWarning("Node::removeChildByTag: no child with tag %d", tag);
    }
}

// Works from the back and checks the list anew each round, so children added by an exit hook are
// removed as well.
void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    while (!mChildren.empty()) detachChild(mChildren.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    // This node may be destroyed here if the parent held the last reference.
    if (mParent) mParent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder)
{
    ENGINE_ASSERT(child && child->mParent == this, "Node::reorderChild: not a child");
    if (!child || child->mParent != this) return;
    // Moves the child behind its siblings of equal z, even when its z stays the same.
    child->mOrderOfArrival = gNextOrderOfArrival++;
    child->mZOrder = zOrder;
    mReorderChildDirty = true;
}

void Node::setZOrder(int zOrder)
{
    // The parent has to do it, since its list needs the unsorted mark. Without a parent the value
    // is kept for a later addChild that gives no z.
    if (mParent) {
        mParent->reorderChild(this, zOrder);
    } else {
        mZOrder = zOrder;
    }
}

void Node::moveToParentKeepingPlace(Node* newParent, int zOrder)
{
    if (!newParent || newParent == mParent) return;
    // A position is in the parent's space. With plain parents at x 100 and x 50, a node at x 20 is
    // at 120 in the world and ends at 70.
    Vec2 world = mParent ? mParent->convertToWorldSpace(mPosition) : mPosition;
    // Removal drops the old parent's reference, which may be the last one.
    retain();
    // No cleanup, so actions and timers survive the move.
    removeFromParentAndCleanup(false);
    setPosition(newParent->convertToNodeSpace(world));
    newParent->addChild(this, zOrder, mTag);
    release();
}

Node* Node::getChildByTag(int tag) const
{
    // Looks at direct children only. Searching for kNodeTagInvalid finds the first child without a
    // tag.
    for (Node* child : mChildren) {
        if (child->mTag == tag) return child;
    }
    return nullptr;
}

void Node::sortAllChildren()
{
    if (!mReorderChildDirty) return;
    // Mostly sorted already: insertion sort is cheap and stable.
    for (std::size_t i = 1; i < mChildren.size(); ++i) {
        Node* item = mChildren[i];
        std::size_t j = i;
        // Shifts later-drawn siblings one slot right until the item fits. A child appended with
        // the highest z costs a single comparison.
        while (j > 0 && drawsBefore(item, mChildren[j - 1])) {
            mChildren[j] = mChildren[j - 1];
            --j;
        }
        mChildren[j] = item;
    }
    mReorderChildDirty = false;
}

// ---------------------------------------------------------------- life cycle

// The hooks walk a retained copy of the children: a hook may add or remove siblings, and a
// sibling removed by an earlier one (and so no longer ours) is skipped.
template <class Hook>
void Node::forEachChildSafely(Hook hook)
{
    if (mChildren.empty()) return;
    std::vector<Node*> children(mChildren);
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->mParent == this) hook(child);
    }
    for (Node* child : children) child->release();
}

void Node::onEnter()
{
    // Set before the walk: a child added by another child's onEnter is missing from the copied
    // list, and addChild enters it because the flag is on.
    mRunning = true;
    forEachChildSafely([](Node* child) { child->onEnter(); });
    // Work added while the node was not running was registered as paused and starts here, after
    // the children have entered.
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish()
{
    forEachChildSafely([](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart()
{
    forEachChildSafely([](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit()
{
    pauseSchedulerAndActions();
    // Cleared before the walk, so a child added by an exit hook is not entered.
    mRunning = false;
    forEachChildSafely([](Node* child) { child->onExit(); });
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllSelectors();
    forEachChildSafely([](Node* child) { child->cleanup(); });
}

// ---------------------------------------------------------------- drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    // Hides the whole subtree and leaves mWorldTransform as last computed.
    if (!mVisible) return;
    mWorldTransform = nodeToParentTransform().then(parentTransform);
    // The split needs sorted children: z -2, -1, 0, 3 gives 2, so two are drawn behind the node
    // and two in front.
    sortAllChildren();
    std::size_t split = firstNonNegativeChild();
    visitChildren(renderer, 0, split);
    draw(renderer);
    visitChildren(renderer, split, mChildren.size());
}

void Node::visitChildren(Renderer& renderer, std::size_t begin, std::size_t end)
{
    // A draw that removes a sibling shortens the list: never read past its end.
    for (std::size_t i = begin; i < end && i < mChildren.size(); ++i) mChildren[i]->visit(renderer, mWorldTransform);
}

std::size_t Node::firstNonNegativeChild() const
{
    std::size_t i = 0;
    while (i < mChildren.size() && mChildren[i]->mZOrder < 0) ++i;
    return i;
}

void Node::draw(Renderer&) {}

void Node::setShaderProgram(ShaderProgram* program) { assignRetained(mShaderProgram, program); }

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action)
{
    ENGINE_ASSERT(action, "Node::runAction: action is null");
    // Added as paused unless the node is running; onEnter resumes it.
    if (action) mActionManager->addAction(action, this, !mRunning);
    return action;
}

void Node::stopAllActions() { mActionManager->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { mActionManager->removeAction(action); }

void Node::stopActionByTag(int tag) { mActionManager->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return mActionManager->getActionByTag(tag, const_cast<Node*>(this)); }

unsigned int Node::numberOfRunningActions() const
{
    return mActionManager->numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

void Node::setActionManager(ActionManager* manager)
{
    // Refusing null keeps the pointer valid for the unchecked calls elsewhere.
    if (manager == mActionManager || !manager) return;
    // Done while the old manager is still at hand; running actions are stopped, not carried over.
    stopAllActions();
    assignRetained(mActionManager, manager);
}

// ---------------------------------------------------------------- scheduling

void Node::update(float) {}

void Node::scheduleUpdateWithPriority(int priority)
{
    // Calls the virtual update, so a subclass only needs to override it.
    mScheduler->scheduleUpdate(this, priority, !mRunning, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { mScheduler->unscheduleUpdate(this); }

void Node::scheduleSelector(SelectorFunc selector, float interval, unsigned int repeat, float delay)
{
    mScheduler->schedule(selector, this, interval, repeat, delay, !mRunning);
}

void Node::unscheduleSelector(SelectorFunc selector) { mScheduler->unschedule(selector, this); }

void Node::schedule(SchedulerFunc callback, const std::string& key, float interval, unsigned int repeat, float delay)
{
    mScheduler->schedule(std::move(callback), this, key, interval, repeat, delay, !mRunning);
}

void Node::scheduleOnce(SchedulerFunc callback, const std::string& key, float delay)
{
    // Interval 0 and repeat 0 leave a single call once the delay has passed.
    mScheduler->schedule(std::move(callback), this, key, 0.f, 0, delay, !mRunning);
}

void Node::unschedule(const std::string& key) { mScheduler->unschedule(key, this); }

void Node::unscheduleAllSelectors() { mScheduler->unscheduleAllForTarget(this); }

void Node::setScheduler(Scheduler* scheduler)
{
    if (scheduler == mScheduler || !scheduler) return;
    // Timers are dropped from the old scheduler, so callers must schedule them again on the new
    // one.
    unscheduleAllSelectors();
    assignRetained(mScheduler, scheduler);
}

void Node::pauseSchedulerAndActions()
{
    // Touches this node's own entries; onExit reaches the subtree by calling each child's onExit.
    mScheduler->pauseTarget(this);
    mActionManager->pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    mScheduler->resumeTarget(this);
    mActionManager->resumeTarget(this);
}

} // namespace engine
