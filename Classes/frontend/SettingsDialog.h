#pragma once

#include "Classes/kit/PopUpLayer.h"

class GameMenuItem;

namespace engine {
class Node;
class Ref;
} // namespace engine

// The settings panel of the main menu: music and sound toggles, the tutorial and Facebook
// toggles, and the ways to the About and Stats screens. Each toggle writes its stored setting
// at once ("musicOn", "soundsOn", "showTutorial", "useFacebook") and shows "on.png" or
// "off.png"; the music and sound toggles set the volumes at once, and Facebook turned off logs
// the player out. Always modal and pausing the screen beneath; closing it calls nothing.
class SettingsDialog : public PopUpLayer {
public:
    static constexpr float kTitleScale = 35.f / 37.f;
    static constexpr float kLabelScale = 20.f / 37.f;
    static constexpr float kScreenFade = 1.f;

    // The settings panel on screen now, or null.
    static SettingsDialog* sSettingsDialog;

    // Where the program has settings of its own (a desktop's volumes, say), a "More" button
    // opens them with this, over the screen the panel shows on.
    using DesktopOpener = void (*)(engine::Node* screen);
    static void setDesktopOpener(DesktopOpener opener) { sDesktopOpener = opener; }

    static SettingsDialog* create();
    ~SettingsDialog() override;
    bool init();

    // Each toggle: with a sender (pressed) it flips its setting; with none it only shows it.
    void menuMusicCallback(engine::Ref* sender);
    void menuSoundCallback(engine::Ref* sender);
    void menuTutorialCallback(engine::Ref* sender);
    void menuFacebookCallback(engine::Ref* sender);
    void menuAboutCallback(engine::Ref* sender);
    void menuStatsCallback(engine::Ref* sender);
    void menuCloseCallback(engine::Ref* sender);
    void menuMoreCallback(engine::Ref* sender);

    GameMenuItem* getMusicToggle() const { return mMusicToggle; }
    GameMenuItem* getSoundToggle() const { return mSoundToggle; }
    GameMenuItem* getTutorialToggle() const { return mTutorialToggle; }
    GameMenuItem* getFacebookToggle() const { return mFacebookToggle; }

protected:
    PopUpLayer* shownOfKind() const override;
    void setShownOfKind(PopUpLayer* popUp) override;

private:
    static void showToggle(GameMenuItem* toggle, bool on);

    static DesktopOpener sDesktopOpener;

    GameMenuItem* mMusicToggle = nullptr;
    GameMenuItem* mSoundToggle = nullptr;
    GameMenuItem* mTutorialToggle = nullptr;
    GameMenuItem* mFacebookToggle = nullptr;
};
