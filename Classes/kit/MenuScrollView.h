#pragma once

#include "engine/scene/LayerColor.h"

#include <vector>

// A vertically scrolling list clipped to its view: a drag moves the content, a release flings
// it on with the speed of the last moves (at most 1200 units/s, slowing by 1500 units/s each
// second), and the content may be pulled 80 units past either end before it springs back.
// Children added to the view go into its content container, whose top edge starts at the
// view's top edge. The view is positioned by its centre and takes touches without keeping
// them from others (buttons inside it still get theirs; see ScrollLayerButton).
class MenuScrollView : public engine::LayerColor {
public:
    static constexpr float kOverScroll = 80.f;
    static constexpr float kMaxVelocity = 1200.f;
    static constexpr float kDeceleration = 1500.f;

    static MenuScrollView* create(const engine::Size& viewSize);
    ~MenuScrollView() override;
    bool initWithViewSize(const engine::Size& viewSize);

    // The content's size; its height is never below the view's.
    void setScrollContentSize(const engine::Size& size);
    const engine::Size& getScrollContentSize() const { return mScrollContentSize; }
    engine::LayerColor* getContainer() const { return mContainer; }

    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int zOrder) override;
    void addChild(engine::Node* child, int zOrder, int tag) override;

    // Puts the content at y = content height - position at once (within the over-scroll
    // margins), then springs back inside the ends.
    void moveScrollToPosition(float position);
    // The same after half a second, moving at 1200 units/s.
    void animateScrollToPosition(float position);
    // Scrolls (animated) just far enough that a node inside the content shows whole.
    void scrollToShow(engine::Node* node);
    bool isTouching() const { return mTouching; }
    bool isAutoScrolling() const { return mAutoScrolling; }
    float getVelocity() const { return mVelocity; }

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    void update(float dt) override;
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform) override;

private:
    void beginDrag(const engine::Vec2& point);
    void pushSample(float time, const engine::Vec2& point);
    void deaccelerateScrolling(float dt);
    void animateOverScrollIfNeeded();
    void endAutoScroll();
    float lowestY() const;
    float highestY() const;
    float clampToLimits(float y) const;
    bool acceptsTouches() const;
    engine::Vec2 pointInParent(engine::Touch* touch) const;

    engine::LayerColor* mContainer = nullptr; // retained
    engine::Size mScrollContentSize;
    bool mTouching = false;
    bool mAutoScrolling = false;
    float mTime = 0.f;
    float mVelocity = 0.f;
    engine::Vec2 mLastTouch;
    engine::Vec2 mPrevTouch;
    float mLastTime = 0.f;
    float mPrevTime = 0.f;
    std::vector<float> mTimeHistory;
    std::vector<engine::Vec2> mTouchHistory;
};
