#pragma once

#include "engine/scene/LayerRGBA.h"

#include <functional>

namespace engine {
class Scale9Sprite;
class Touch;
} // namespace engine

// A horizontal level control, 0 to 100 in whole steps: a track, its filled part up to the
// level, and a knob at the level. A press anywhere on it sets the level under the finger and a
// drag follows the finger (brought within the ends, wherever the finger goes); the change
// handler hears every new level while the finger is down, the release handler the level the
// finger left (also when the touch is cancelled or the slider leaves the stage mid-drag).
// It takes only the touches that begin on it and keeps them from every handler after it, so a
// drag never presses a button it crosses; it asks before the modal pop-ups' own catch-all.
// Its opacity reaches its parts, so it fades with the box it sits in.
class VolumeSlider : public engine::LayerRGBA {
public:
    using LevelHandler = std::function<void(int percent)>;
    static constexpr int kMaxPercent = 100;

    // `width` is the whole control's, the knob's travel included; null without "dialog_box.png".
    static VolumeSlider* create(float width);
    bool init(float width);

    int getPercent() const { return mPercent; }
    // Shows `percent` (brought within 0..100); the handlers are not told.
    void setPercent(int percent);
    void setChangeHandler(LevelHandler handler) { mOnChange = std::move(handler); }
    void setReleaseHandler(LevelHandler handler) { mOnRelease = std::move(handler); }
    bool isDragging() const { return mDragging; }

    // The level at a point in the slider's own space: its left end 0, its right end 100.
    int percentAt(float x) const;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void onExit() override;

private:
    bool isShownOnScreen() const;
    void follow(engine::Touch* touch);
    void letGo();
    void showPercent();

    engine::Scale9Sprite* mTrack = nullptr;
    engine::Scale9Sprite* mFill = nullptr;
    engine::Scale9Sprite* mKnob = nullptr;
    int mPercent = 0;
    bool mDragging = false;
    LevelHandler mOnChange;
    LevelHandler mOnRelease;
};
