#pragma once

#include "engine/scene/Layer.h"

class GameMenuItem;

namespace engine {
class Ref;
}

// What the About and Stats screens share: an 800-wide logical space (the layer is scaled by
// window width / 800; its logical height is mLogicalHeight), the atlases "TexturesCommon" and
// "TexturesAbout", the about background covering the screen, a back button at the top left,
// the store music while the screen shows (at the stored music setting), and the way back to
// the main menu by the button or the back key (also Escape, Backspace and a gamepad's B).
class InfoScreen : public engine::Layer {
public:
    static constexpr float kDesignWidth = 800.f;
    static constexpr float kClickInterval = 0.2f;

    float getLogicalHeight() const { return mLogicalHeight; }
    GameMenuItem* getBackButton() const { return mBackButton; }

    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;
    void menuBackCallback(engine::Ref* sender);

    // "background_about.png", opaque, covering width x height of `parent` from its centre.
    static void addBackground(engine::Node* parent, float width, float height, int zOrder);

protected:
    bool initScreen();

    float mLogicalHeight = 0.f;

private:
    GameMenuItem* mBackButton = nullptr;
};
