#pragma once

#include "Classes/kit/PopUpLayer.h"
#include "desktop/game/VolumeLevels.h"

class GameMenuItem;
class VolumeSlider;

namespace engine {
class LabelBMFont;
class Node;
class Ref;
} // namespace engine

namespace desktop {

// The desktop's own settings, opened from the settings panel's "More": the music and effects
// volume levels, 0 to 100 %, each on a slider heard at once while dragged and stored when let
// go, with "-" and "+" beside it stepping 10 % (stored at once; the keyboard and a gamepad reach
// them), the reduced-motion switch, stored and seen at once, and the way to the controls.
// Modal and pausing the screen beneath.
class DesktopSettingsPanel : public PopUpLayer {
public:
    static constexpr int kStep = 10;

    static DesktopSettingsPanel* sDesktopSettingsPanel;

    static DesktopSettingsPanel* create();
    // Opens the panel over a screen (the settings panel's opener).
    static void openOver(engine::Node* screen);
    ~DesktopSettingsPanel() override;
    bool init();

    void menuMusicDownCallback(engine::Ref* sender);
    void menuMusicUpCallback(engine::Ref* sender);
    void menuEffectsDownCallback(engine::Ref* sender);
    void menuEffectsUpCallback(engine::Ref* sender);
    void menuControlsCallback(engine::Ref* sender);
    void menuReducedMotionCallback(engine::Ref* sender);
    void menuCloseCallback(engine::Ref* sender);

    const VolumeLevels& levels() const { return mLevels; }
    VolumeSlider* musicSlider() const { return mMusicSlider; }
    VolumeSlider* effectsSlider() const { return mEffectsSlider; }
    // What the reduced-motion switch shows: "On" or "Off".
    const std::string& reducedMotionState() const;

protected:
    PopUpLayer* shownOfKind() const override;
    void setShownOfKind(PopUpLayer* popUp) override;

private:
    void change(int& percent, int by);
    VolumeSlider* makeSlider(int& percent);
    void showLevels();
    void showReducedMotion();

    VolumeLevels mLevels;
    engine::LabelBMFont* mMusicLevel = nullptr;
    engine::LabelBMFont* mEffectsLevel = nullptr;
    VolumeSlider* mMusicSlider = nullptr;
    VolumeSlider* mEffectsSlider = nullptr;
    engine::LabelBMFont* mReducedMotionState = nullptr;
};

} // namespace desktop
