#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/Scheduler.h"

#include <string>
#include <vector>

namespace engine {

class Action;
class ActionManager;
class Renderer;
class ShaderProgram;
class Touch;

constexpr int kNodeTagInvalid = -1;

// The base of everything in a scene. Coordinates are y-up, rotation in degrees clockwise.
// A node's position places its anchor point in the parent's space (unless the anchor is
// ignored for positioning, as layers and scenes do). Children are drawn in z order; equal z
// keep their order of arrival. Negative-z children are drawn behind the node itself.
class Node : public Ref {
public:
    Node();
    ~Node() override;
    static Node* create();
    bool init() { return true; }

    // ---- geometry
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return mPosition; }
    float getPositionX() const { return mPosition.x; }
    float getPositionY() const { return mPosition.y; }
    void setPositionX(float x) { setPosition(Vec2(x, mPosition.y)); }
    void setPositionY(float y) { setPosition(Vec2(mPosition.x, y)); }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return mAnchorPoint; }
    const Vec2& getAnchorPointInPoints() const { return mAnchorPointInPoints; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return mContentSize; }
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return mIgnoreAnchorPointForPosition; }

    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return mScaleX; }
    float getScaleX() const { return mScaleX; }
    float getScaleY() const { return mScaleY; }
    virtual void setRotation(float degrees);
    float getRotation() const { return mRotation; }

    virtual void setVisible(bool visible) { mVisible = visible; }
    bool isVisible() const { return mVisible; }

    // ---- transforms
    const AffineTransform& nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // The same, with node coordinates measured from the anchor point.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The content rectangle in the parent's space.
    Rect boundingBox() const;

    // ---- hierarchy
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void reorderChild(Node* child, int zOrder);
    // Moves this node under another parent without changing where it appears on screen
    // (position only; scale and rotation of the old and new parents are not compensated).
    void moveToParentKeepingPlace(Node* newParent, int zOrder);

    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return mChildren; }
    std::size_t getChildrenCount() const { return mChildren.size(); }
    Node* getParent() const { return mParent; }

    int getZOrder() const { return mZOrder; }
    void setZOrder(int zOrder);
    unsigned int getOrderOfArrival() const { return mOrderOfArrival; }
    int getTag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }
    void* getUserData() const { return mUserData; }
    void setUserData(void* data) { mUserData = data; }
    Ref* getUserObject() const { return mUserObject; }
    void setUserObject(Ref* object) { assignRetained(mUserObject, object); }

    // ---- life cycle
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops every action and timer of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return mRunning; }

    // ---- drawing
    // Computes the world transform, then draws negative-z children, the node, the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    virtual void draw(Renderer& renderer);
    const AffineTransform& getWorldTransform() const { return mWorldTransform; }
    void sortAllChildren();
    ShaderProgram* getShaderProgram() const { return mShaderProgram; }
    void setShaderProgram(ShaderProgram* program);

    // ---- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned int numberOfRunningActions() const;
    ActionManager* getActionManager() const { return mActionManager; }
    void setActionManager(ActionManager* manager);

    // ---- scheduling
    virtual void update(float dt);
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    template <class T>
    void schedule(void (T::*method)(float), float interval = 0.f, unsigned int repeat = kRepeatForever,
                  float delay = 0.f)
    {
        scheduleSelector(selector(method), interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*method)(float), float delay)
    {
        scheduleSelector(selector(method), 0.f, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*method)(float))
    {
        unscheduleSelector(selector(method));
    }
    template <class T>
    bool isScheduled(void (T::*method)(float)) const
    {
        return mScheduler->isScheduled(selector(method), const_cast<Node*>(this));
    }
    void schedule(SchedulerFunc callback, const std::string& key, float interval = 0.f,
                  unsigned int repeat = kRepeatForever, float delay = 0.f);
    void scheduleOnce(SchedulerFunc callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    void unscheduleAllSelectors();
    Scheduler* getScheduler() const { return mScheduler; }
    void setScheduler(Scheduler* scheduler);

    // Pauses (resumes) this node's timers, update and actions; children are not affected.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

protected:
    void scheduleSelector(SelectorFunc selector, float interval, unsigned int repeat, float delay);
    void unscheduleSelector(SelectorFunc selector);
    void markTransformDirty() { mTransformDirty = true; }
    // Visits children in [begin, end) of the sorted list.
    void visitChildren(Renderer& renderer, std::size_t begin, std::size_t end);
    std::size_t firstNonNegativeChild() const;

    Vec2 mPosition;
    Vec2 mAnchorPoint;
    Vec2 mAnchorPointInPoints;
    Size mContentSize;
    float mScaleX = 1.f;
    float mScaleY = 1.f;
    float mRotation = 0.f;
    bool mVisible = true;
    bool mIgnoreAnchorPointForPosition = false;
    bool mRunning = false;

    int mZOrder = 0;
    unsigned int mOrderOfArrival = 0;
    int mTag = kNodeTagInvalid;
    void* mUserData = nullptr;
    Ref* mUserObject = nullptr;

    Node* mParent = nullptr;
    std::vector<Node*> mChildren;
    bool mReorderChildDirty = false;

    mutable AffineTransform mTransform;
    mutable bool mTransformDirty = true;
    AffineTransform mWorldTransform;

    ShaderProgram* mShaderProgram = nullptr;
    Scheduler* mScheduler = nullptr;
    ActionManager* mActionManager = nullptr;

private:
    template <class Hook>
    void forEachChildSafely(Hook hook);
    void attachChild(Node* child, int zOrder, int tag);
    void detachChild(std::size_t index, bool cleanup);
};

} // namespace engine
