#pragma once

#include "engine/scene/MenuItemLabel.h"

#include <cstdint>

// The game's button: any node as its face, growing elastically while pressed (to 1.2 times
// its scale unless the owner sets another factor; dialog buttons use 1.05) and back when
// released. It may also tell its owner when it is pressed and released (the runner's jump and
// slide buttons act on the press). An owner that sets a rest opacity below 255 has a button
// that brightens to full while pressed.
class GameMenuItem : public engine::MenuItemLabel {
public:
    static constexpr float kDefaultPressScale = 1.2f;
    static constexpr float kZoomDuration = 0.5f;

    template <class T>
    static GameMenuItem* create(engine::Node* node, T* target, void (T::*selector)(engine::Ref*))
    {
        GameMenuItem* item = create(node, bindTarget(target, selector));
        if (item) item->mTarget = target;
        return item;
    }
    template <class T>
    static GameMenuItem* create(engine::Node* node, T* target, void (T::*selector)(engine::Ref*),
                                void (T::*selectedSelector)(engine::Ref*),
                                void (T::*unselectedSelector)(engine::Ref*))
    {
        GameMenuItem* item = create(node, bindTarget(target, selector), bindTarget(target, selectedSelector),
                                    bindTarget(target, unselectedSelector));
        if (item) item->mTarget = target;
        return item;
    }
    // Null when the node is null.
    static GameMenuItem* create(engine::Node* node, const engine::MenuCallback& activated,
                                const engine::MenuCallback& selected = engine::MenuCallback(),
                                const engine::MenuCallback& unselected = engine::MenuCallback());
    bool initWithNode(engine::Node* node, const engine::MenuCallback& activated,
                      const engine::MenuCallback& selected, const engine::MenuCallback& unselected);

    void setPressScale(float scale) { mPressScale = scale; }
    float getPressScale() const { return mPressScale; }
    // Also shows the button at that opacity.
    void setRestOpacity(std::uint8_t opacity);
    std::uint8_t getRestOpacity() const { return mRestOpacity; }
    // The scale the button rests at: its scale when it came on stage.
    float getBaseScale() const { return mBaseScale; }

    void onEnter() override;
    void activate() override;
    void selected() override;
    void unselected() override;

private:
    void zoomTo(float scale, std::uint8_t opacity);

    float mBaseScale = 1.f;
    float mPressScale = kDefaultPressScale;
    engine::MenuCallback mSelectedSelector;
    engine::MenuCallback mUnselectedSelector;
    std::uint8_t mRestOpacity = 255;
};
