#pragma once

#include "engine/core/TouchDelegate.h"
#include "engine/scene/Focusable.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

#include <string>

// A picture button for scrolling lists: it takes touches without keeping them from the list
// beneath, so a list of buttons can still be dragged. A touch that begins on it presses it
// (it grows a little); lifting the finger calls the action, unless the finger left the button
// or travelled more than kDragSlop points first (then the touch was a drag of the list).
class ScrollLayerButton : public engine::Sprite, public engine::TouchDelegate, public engine::Focusable {
public:
    static constexpr float kPressedZoom = 1.05f;
    static constexpr float kZoomDuration = 0.5f;
    static constexpr float kDragSlop = 12.f;

    template <class T>
    static ScrollLayerButton* createWithFrameName(const std::string& frameName, T* target,
                                                  void (T::*action)(engine::Ref*))
    {
        return createWithFrameName(frameName, engine::MenuItem::bindTarget(target, action));
    }
    // Null when the frame is not in the sprite-frame cache.
    static ScrollLayerButton* createWithFrameName(const std::string& frameName,
                                                  const engine::MenuCallback& action);
    bool initWithFrameNameAndAction(const std::string& frameName, const engine::MenuCallback& action);

    bool isPressed() const { return mPressed; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // ---- Focusable
    engine::Node* getFocusNode() override { return this; }
    bool isFocusReachable() const override;
    void pressFromKey() override;
    void focusGained() override;

private:
    void zoomTo(float scale);
    void releasePress(bool activate);
    void setHandlerSwallows(bool swallows);
    bool contains(engine::Touch* touch) const;

    engine::MenuCallback mAction;
    bool mPressed = false;
    engine::Vec2 mTouchStart; // on screen
    float mBaseScale = 1.f;
    bool mResetSwallow = true;
};
