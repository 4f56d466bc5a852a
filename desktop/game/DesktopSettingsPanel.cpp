/*
 * Lets the player set the music and effects volumes and reduced motion, and opens the controls
 * panel. The volumes live in mLevels, loaded in init; the step buttons reach them through change
 * and the sliders through the handlers from makeSlider. Both ways write the field, apply it and
 * call showLevels, which brings sliders and labels back in line. Steps are saved at once, drags
 * when the slider is let go. Reduced motion is not kept here: it is read from and written to
 * ReducedMotion directly.
 */
#include "desktop/game/DesktopSettingsPanel.h"

#include "Classes/kit/GameMenuItem.h"
#include "Classes/kit/MenuFixed.h"
#include "Classes/kit/OpacityNode.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/kit/VolumeSlider.h"
#include "Classes/progress/ReducedMotion.h"
#include "desktop/game/ControlsPanel.h"
#include "engine/base/Log.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Sprite.h"

#include <cstdio>

namespace desktop {

// The panel now shown, if there is one; while it is set, openOver does nothing.
DesktopSettingsPanel* DesktopSettingsPanel::sDesktopSettingsPanel = nullptr;

namespace {

constexpr float kTitleScale = 35.f / 37.f;
constexpr float kLabelScale = 20.f / 37.f;
constexpr float kStepScale = 30.f / 37.f;
constexpr float kCloseInset = 14.f;
constexpr int kPanelZ = 200;
const engine::Size kPanelSize(580.f, 375.f);
// The columns of the rows: the name, "-", the slider, "+" and the level.
constexpr float kNameX = 120.f;
constexpr float kDownX = 215.f;
constexpr float kSliderX = 335.f;
// Centred on 335, the slider reaches from 240 to 430, which leaves 25 to the centre of the button
// on either side.
constexpr float kSliderWidth = 190.f;
constexpr float kUpX = 455.f;
constexpr float kLevelX = 520.f;

engine::LabelBMFont* label(const char* text, const char* font, float scale)
{
    engine::LabelBMFont* made = engine::LabelBMFont::create(text, font);
    if (made) made->setScale(scale);
    return made;
}

} // namespace

DesktopSettingsPanel* DesktopSettingsPanel::create()
{
    return engine::createAutoreleased<DesktopSettingsPanel>();
}

void DesktopSettingsPanel::openOver(engine::Node* screen)
{
    if (!screen || sDesktopSettingsPanel) return;
    if (DesktopSettingsPanel* panel = create()) screen->addChild(panel, kPanelZ);
}

bool DesktopSettingsPanel::init()
{
    engine::LabelBMFont* title = label("Desktop", "font_green.fnt", kTitleScale);
    engine::LabelBMFont* music = label("Music", "font.fnt", kLabelScale);
    engine::LabelBMFont* effects = label("Effects", "font.fnt", kLabelScale);
    mMusicLevel = label("100%", "font.fnt", kLabelScale);
    mEffectsLevel = label("100%", "font.fnt", kLabelScale);
    engine::LabelBMFont* motion = label("Reduced motion", "font.fnt", kLabelScale);
    mReducedMotionState = label("Off", "font.fnt", kStepScale);
    // Tested before any of these labels is used, as placeRow and showLevels do not check them
    // again.
    if (!title || !music || !effects || !mMusicLevel || !mEffectsLevel || !motion || !mReducedMotionState) {
        engine::logError("DesktopSettingsPanel: the fonts are missing");
        return false;
    }
    if (!initPopUp(kPanelSize, true, true, -1.f)) return false;
    // Loaded before showLevels runs at the end of init, which replaces the "100%" placeholders
    // with the stored values. The sliders keep references to these two fields, so mLevels has to
    // stay a member of the panel.
    mLevels = VolumeLevels::load();
    mMusicSlider = makeSlider(mLevels.musicPercent);
    mEffectsSlider = makeSlider(mLevels.effectsPercent);
    if (!mMusicSlider || !mEffectsSlider) {
        engine::logError("DesktopSettingsPanel: the slider's frame is missing");
        return false;
    }
    addBox(kPanelSize);
    engine::Node* content = getContent();
    const float middle = kPanelSize.width / 2.f;
    auto fromTop = [](float depth) { return kPanelSize.height - depth; };
    title->setPosition(engine::Vec2(middle, fromTop(45.f)));

    auto step = [this](const char* text, void (DesktopSettingsPanel::*handler)(engine::Ref*)) {
        return GameMenuItem::create(label(text, "font.fnt", kStepScale), this, handler);
    };
    GameMenuItem* musicDown = step("-", &DesktopSettingsPanel::menuMusicDownCallback);
    GameMenuItem* musicUp = step("+", &DesktopSettingsPanel::menuMusicUpCallback);
    GameMenuItem* effectsDown = step("-", &DesktopSettingsPanel::menuEffectsDownCallback);
    GameMenuItem* effectsUp = step("+", &DesktopSettingsPanel::menuEffectsUpCallback);
    // The state label becomes the face of this button, so it is positioned and added with the
    // button and is absent from the list of labels added to the content below.
    GameMenuItem* motionToggle =
        GameMenuItem::create(mReducedMotionState, this, &DesktopSettingsPanel::menuReducedMotionCallback);
    GameMenuItem* close = GameMenuItem::create(engine::Sprite::createWithSpriteFrameName("exit_btn.png"),
                                               this, &DesktopSettingsPanel::menuCloseCallback);
    if (close) close->setPressScale(1.05f);
    GameMenuItem* controls = GameMenuItem::create(label("Controls", "font_green.fnt", 1.f), this,
                                                  &DesktopSettingsPanel::menuControlsCallback);
    if (controls) {
        controls->setScale(kStepScale); // the button scaled, not its face, so that it fits the text
        controls->setPosition(engine::Vec2(middle, fromTop(320.f)));
    }

    // Each volume row: its name on the left, then "-", the slider, "+" and the level.
    auto placeRow = [&](engine::LabelBMFont* name, GameMenuItem* down, VolumeSlider* slider, GameMenuItem* up,
                        engine::LabelBMFont* level, float y) {
        name->setPosition(engine::Vec2(kNameX, y));
        if (down) down->setPosition(engine::Vec2(kDownX, y));
        slider->setPosition(engine::Vec2(kSliderX, y));
        if (up) up->setPosition(engine::Vec2(kUpX, y));
        level->setPosition(engine::Vec2(kLevelX, y));
    };
    // The three rows are 65 apart: depths 120, 185 and 250 give y = 255, 190 and 125 in the
    // 375-high panel.
    placeRow(music, musicDown, mMusicSlider, musicUp, mMusicLevel, fromTop(120.f));
    placeRow(effects, effectsDown, mEffectsSlider, effectsUp, mEffectsLevel, fromTop(185.f));
    motion->setPosition(engine::Vec2(kNameX, fromTop(250.f)));
    if (motionToggle) motionToggle->setPosition(engine::Vec2(kSliderX, fromTop(250.f)));
    if (close)
        close->setPosition(engine::Vec2(kPanelSize.width - kCloseInset, kPanelSize.height - kCloseInset));
    for (engine::Node* node : {static_cast<engine::Node*>(title), static_cast<engine::Node*>(music),
                               static_cast<engine::Node*>(effects), static_cast<engine::Node*>(mMusicLevel),
                               static_cast<engine::Node*>(mEffectsLevel), static_cast<engine::Node*>(motion)})
        content->addChild(node, 1);
    content->addChild(mMusicSlider, 1);
    content->addChild(mEffectsSlider, 1);
    MenuFixed* menu =
        MenuFixed::create(musicDown, musicUp, effectsDown, effectsUp, motionToggle, controls, close, nullptr);
    menu->setPosition(engine::Vec2(0.f, 0.f));
    menu->setKeyboardNavigation(true);
    content->addChild(menu, 2);

    showLevels();
    showReducedMotion();
    return true;
}

// Here percent refers to a field of mLevels, so it must be written before save and apply, which
// work on the whole of mLevels. The sum is clamped first, so a step past either end stores the
// limit itself.
void DesktopSettingsPanel::change(int& percent, int by)
{
    percent = VolumeLevels::clampPercent(percent + by);
    mLevels.save();
    mLevels.apply();
    showLevels();
    SoundPlayer::sharedSoundPlayer()->playEffect("menu_select.wav", 0.2f);
}

// A slider for one of the levels: each change heard at once, the level stored when let go.
VolumeSlider* DesktopSettingsPanel::makeSlider(int& percent)
{
    VolumeSlider* slider = VolumeSlider::create(kSliderWidth);
    if (!slider) return nullptr;
    // Capturing percent by reference binds to the field in mLevels, not to this function's
    // parameter, so the handler can still use it after makeSlider has returned. The handlers also
    // hold the panel itself, so they must not run once it is gone.
    slider->setChangeHandler([this, &percent](int now) {
        percent = now;
        mLevels.apply();
        showLevels();
    });
    // Saving waits for the release, so a long drag writes the settings once and not at each
    // movement.
    slider->setReleaseHandler([this](int) {
        mLevels.save();
        SoundPlayer::sharedSoundPlayer()->playEffect("menu_select.wav", 0.2f);
    });
    return slider;
}

// Refreshes both rows whichever level changed. The sliders' change handler calls this as well, so
// setPercent must not answer each call by running that handler again, or the two would never end.
void DesktopSettingsPanel::showLevels()
{
    mMusicSlider->setPercent(mLevels.musicPercent);
    mEffectsSlider->setPercent(mLevels.effectsPercent);
    // The longest expected text, "100%", takes five bytes with its terminator; snprintf cuts off
    // anything longer than the buffer.
    char text[8];
    std::snprintf(text, sizeof text, "%d%%", mLevels.musicPercent);
    mMusicLevel->setString(text);
    std::snprintf(text, sizeof text, "%d%%", mLevels.effectsPercent);
    mEffectsLevel->setString(text);
}

void DesktopSettingsPanel::menuMusicDownCallback(engine::Ref*)
{
    // The field passed here picks the volume that change edits, and the sign of kStep picks the
    // direction.
    change(mLevels.musicPercent, -kStep);
}

void DesktopSettingsPanel::menuMusicUpCallback(engine::Ref*)
{
    change(mLevels.musicPercent, kStep);
}

void DesktopSettingsPanel::menuEffectsDownCallback(engine::Ref*)
{
    change(mLevels.effectsPercent, -kStep);
}

void DesktopSettingsPanel::menuEffectsUpCallback(engine::Ref*)
{
    change(mLevels.effectsPercent, kStep);
}

// Reads the label and not ReducedMotion, so it tells what the player sees; a change made elsewhere
// appears after the next showReducedMotion.
const std::string& DesktopSettingsPanel::reducedMotionState() const
{
    return mReducedMotionState->getString();
}

void DesktopSettingsPanel::showReducedMotion()
{
    mReducedMotionState->setString(ReducedMotion::isOn() ? "On" : "Off");
}

void DesktopSettingsPanel::menuReducedMotionCallback(engine::Ref*)
{
    // Flips the current setting and not the label's text, so the result is right even if the label
    // was out of date.
    ReducedMotion::setOn(!ReducedMotion::isOn());
    showReducedMotion();
    SoundPlayer::sharedSoundPlayer()->playEffect("menu_select.wav", 0.2f);
}

void DesktopSettingsPanel::menuControlsCallback(engine::Ref*)
{
    // Opened on the parent, beside this panel and not inside it, so the z-orders 200 and 210
    // decide which lies on top. A panel that is not on a screen opens nothing.
    if (getParent()) ControlsPanel::openOver(getParent());
}

void DesktopSettingsPanel::menuCloseCallback(engine::Ref*)
{
    dismissDialog();
}

DesktopSettingsPanel::~DesktopSettingsPanel()
{
    // The test keeps a panel that was never the shown one from clearing the pointer to the one
    // that is.
    if (sDesktopSettingsPanel == this) sDesktopSettingsPanel = nullptr;
}

PopUpLayer* DesktopSettingsPanel::shownOfKind() const
{
    return sDesktopSettingsPanel;
}

void DesktopSettingsPanel::setShownOfKind(PopUpLayer* popUp)
{
    // Unchecked cast: popUp has to be a DesktopSettingsPanel or null.
    sDesktopSettingsPanel = static_cast<DesktopSettingsPanel*>(popUp);
}

} // namespace desktop
