/*
 * Builds the settings panel and carries out its buttons. init measures the labels and icons first,
 * sizes the pop-up from them, then places the rows by their depth below the top edge. The state of
 * each toggle lives in GameApi, not here: a callback flips the stored value when it has a sender,
 * then draws what is stored, and init calls the same callbacks with null to set the first faces.
 * About and Stats replace the whole scene, while More and Close act on the current one. A static
 * pointer to the panel on show is handed to PopUpLayer through two overrides.
 */
#include "Classes/frontend/SettingsDialog.h"

#include "Classes/frontend/AboutScene.h"
#include "Classes/frontend/StatsScene.h"
#include "Classes/kit/GameMenuItem.h"
#include "Classes/kit/MenuFixed.h"
#include "Classes/kit/OpacityNode.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/progress/GameApi.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TransitionFade.h"

#include <algorithm>

SettingsDialog* SettingsDialog::sSettingsDialog = nullptr;
// init reads this once to decide whether the More button exists, so an opener set later shows only
// in the next panel built.
SettingsDialog::DesktopOpener SettingsDialog::sDesktopOpener = nullptr;

namespace {

constexpr float kGap = 10.f;
constexpr float kPairGap = 15.f;
constexpr float kCloseInset = 14.f;
constexpr float kClickInterval = 0.2f;
// Room between a row's ends and the box's edges, and the width of the on/off frames.
constexpr float kRowMargin = 40.f;
constexpr float kToggleWidth = 96.f;

void playClick()
{
    SoundPlayer::sharedSoundPlayer()->playEffect("menu_select.wav", kClickInterval);
}

// Width as drawn, after the node's own scale. A null node counts as 0, so a missing icon takes no
// room in the sums.
float scaledWidth(const engine::Node* node)
{
    return node ? node->getContentSize().width * node->getScaleX() : 0.f;
}

float scaledHeight(const engine::Node* node)
{
    return node ? node->getContentSize().height * node->getScaleY() : 0.f;
}

// Answers null when the font can't be loaded; init tests for that before it uses the labels.
engine::LabelBMFont* label(const char* text, const char* font, float scale)
{
    engine::LabelBMFont* made = engine::LabelBMFont::create(text, font);
    if (made) made->setScale(scale);
    return made;
}

// Places a row of nodes left to right with `gap` between them, starting at x, centred on y.
void placeRow(std::initializer_list<engine::Node*> nodes, float x, float y, float gap)
{
    for (engine::Node* node : nodes) {
        if (!node) continue;
        const float width = scaledWidth(node);
        node->setPosition(engine::Vec2(x + width / 2.f, y));
        x += width + gap;
    }
}

float rowWidth(std::initializer_list<engine::Node*> nodes, float gap)
{
    // Starts one gap short because the loop adds a gap after every node. Widths 30 and 96 with gap
    // 10 give -10 + 40 + 106 = 136. An empty list would end at -10, which the max turns into 0.
    float width = -gap;
    for (engine::Node* node : nodes)
        width += scaledWidth(node) + gap;
    return std::max(0.f, width);
}

} // namespace

SettingsDialog* SettingsDialog::create()
{
    return engine::createAutoreleased<SettingsDialog>();
}

// Answers false, with no panel built, when a label is missing or initPopUp fails. Missing icons
// don't stop it: the measuring, placing and adding steps all pass over null nodes.
bool SettingsDialog::init()
{
    engine::LabelBMFont* title = label("Settings", "font_green.fnt", kTitleScale);
    engine::LabelBMFont* tutorial = label("Tutorial", "font.fnt", kLabelScale);
    engine::LabelBMFont* facebook = label("Facebook", "font.fnt", kLabelScale);
    engine::LabelBMFont* about = label("About", "font.fnt", kLabelScale);
    engine::LabelBMFont* stats = label("Stats", "font.fnt", kLabelScale);
    engine::Sprite* music = engine::Sprite::createWithSpriteFrameName("music.png");
    engine::Sprite* sound = engine::Sprite::createWithSpriteFrameName("sound.png");
    if (!title || !tutorial || !facebook || !about || !stats) {
        engine::logError("SettingsDialog: the fonts are missing");
        return false;
    }
    // The panel's size by its contents, and never so small that the rows stick out of the box.
    const float formulaWidth = scaledWidth(title) + 250.f;
    const float formulaHeight = scaledHeight(title) + 95.f + scaledHeight(music) + scaledHeight(sound) +
                                scaledHeight(tutorial) + scaledHeight(facebook) + scaledHeight(about);
    // Two halves of icon, gap and toggle, with kPairGap on each side of the middle. An icon 50
    // wide gives 2 * (50 + 10 + 96) + 30 = 342, and the row margins below make that 422.
    const float pairWidth = 2.f * (scaledWidth(music) + kGap + kToggleWidth) + 2.f * kPairGap;
    const engine::Size size(std::max(formulaWidth, pairWidth + 2.f * kRowMargin),
                            std::max(formulaHeight, 310.f + scaledHeight(about) / 2.f + kRowMargin));
    if (!initPopUp(size, true, true, -1.f)) return false;
    engine::Node* content = getContent();
    const float middle = size.width / 2.f;
    // Heights count upwards from the bottom, so rows given as depths are turned round here: depth
    // 45 in a panel 360 high is y = 315.
    auto fromTop = [&size](float depth) { return size.height - depth; };

    addBox(size);
    title->setPosition(engine::Vec2(middle, fromTop(45.f)));
    content->addChild(title, 1);

    // Every toggle starts with the "off.png" face whatever is stored; the callbacks at the end of
    // init put the right one on.
    auto toggle = [this](void (SettingsDialog::*handler)(engine::Ref*)) {
        GameMenuItem* item =
            GameMenuItem::create(engine::Sprite::createWithSpriteFrameName("off.png"), this, handler);
        if (item) item->setPressScale(1.05f);
        return item;
    };
    mMusicToggle = toggle(&SettingsDialog::menuMusicCallback);
    mSoundToggle = toggle(&SettingsDialog::menuSoundCallback);
    mTutorialToggle = toggle(&SettingsDialog::menuTutorialCallback);
    mFacebookToggle = toggle(&SettingsDialog::menuFacebookCallback);
    GameMenuItem* aboutButton = GameMenuItem::create(about, this, &SettingsDialog::menuAboutCallback);
    GameMenuItem* statsButton = GameMenuItem::create(stats, this, &SettingsDialog::menuStatsCallback);
    GameMenuItem* close = GameMenuItem::create(engine::Sprite::createWithSpriteFrameName("exit_btn.png"),
                                               this, &SettingsDialog::menuCloseCallback);
    if (close) close->setPressScale(1.05f);
    GameMenuItem* moreButton =
        sDesktopOpener ? GameMenuItem::create(label("More", "font.fnt", kLabelScale), this,
                                              &SettingsDialog::menuMoreCallback)
                       : nullptr;

    // Music and sound: two groups either side of the middle.
    const float soundRowY = fromTop(130.f);
    // The music group is placed by its right end, kPairGap left of the middle, and the sound group
    // starts kPairGap right of it, which leaves 30 between them.
    placeRow({music, mMusicToggle}, middle - kPairGap - rowWidth({music, mMusicToggle}, kGap), soundRowY,
             kGap);
    placeRow({sound, mSoundToggle}, middle + kPairGap, soundRowY, kGap);
    placeRow({tutorial, mTutorialToggle}, middle - rowWidth({tutorial, mTutorialToggle}, kGap) / 2.f,
             fromTop(190.f), kGap);
    placeRow({facebook, mFacebookToggle}, middle - rowWidth({facebook, mFacebookToggle}, kGap) / 2.f,
             fromTop(250.f), kGap);
    // Keeps the row centred with or without More: two buttons stand at 50 either side of the
    // middle, three at -110, 0 and 110 from it.
    const float buttonSpacing = moreButton ? 110.f : 100.f;
    const float firstButtonX = middle - (moreButton ? buttonSpacing : buttonSpacing / 2.f);
    if (aboutButton) aboutButton->setPosition(engine::Vec2(firstButtonX, fromTop(310.f)));
    if (statsButton) statsButton->setPosition(engine::Vec2(firstButtonX + buttonSpacing, fromTop(310.f)));
    if (moreButton) moreButton->setPosition(engine::Vec2(firstButtonX + 2.f * buttonSpacing, fromTop(310.f)));
    if (close) close->setPosition(engine::Vec2(size.width - kCloseInset, size.height - kCloseInset));

    for (engine::Node* node : {static_cast<engine::Node*>(music), static_cast<engine::Node*>(sound),
                               static_cast<engine::Node*>(tutorial), static_cast<engine::Node*>(facebook)})
        if (node) content->addChild(node, 1);
    // moreButton may be null by design, so it stands last, next to the closing null.
    MenuFixed* menu = MenuFixed::create(mMusicToggle, mSoundToggle, mTutorialToggle, mFacebookToggle,
                                        aboutButton, statsButton, close, moreButton, nullptr);
    // At the origin, the menu's items share the coordinates of the labels and icons added straight
    // to the content, so each toggle lines up with its row.
    menu->setPosition(engine::Vec2(0.f, 0.f));
    menu->setKeyboardNavigation(true);
    content->addChild(menu, 2);

    // Show what is stored.
    menuMusicCallback(nullptr);
    menuSoundCallback(nullptr);
    menuTutorialCallback(nullptr);
    menuFacebookCallback(nullptr);
    return true;
}

// Swaps the frame on the item's existing sprite, so the toggle keeps its place and handler. If the
// face isn't a sprite or the frame isn't in the cache, the old picture stays.
void SettingsDialog::showToggle(GameMenuItem* toggle, bool on)
{
    if (!toggle) return;
    auto* face = dynamic_cast<engine::Sprite*>(toggle->getLabel());
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->spriteFrameByName(on ? "on.png" : "off.png");
    if (face && frame) face->setDisplayFrame(frame);
}

void SettingsDialog::menuMusicCallback(engine::Ref* sender)
{
    GameApi* api = GameApi::sharedGameApi();
    if (sender) {
        const bool on = !api->getMusicOn();
        api->setMusicOn(on);
        // Only the volume changes, between 1 and 0; the track is neither stopped nor started here.
        engine::AudioEngine::getInstance()->setBackgroundMusicVolume(on ? 1.f : 0.f);
        playClick();
    }
    showToggle(mMusicToggle, api->getMusicOn());
}

void SettingsDialog::menuSoundCallback(engine::Ref* sender)
{
    GameApi* api = GameApi::sharedGameApi();
    if (sender) {
        const bool on = !api->getSoundsOn();
        api->setSoundsOn(on);
        // Applied before playClick, so the click is already played under the new setting.
        SoundPlayer::applySoundsOn(on);
        playClick();
    }
    showToggle(mSoundToggle, api->getSoundsOn());
}

// Only stores the choice; nothing on this panel depends on it beyond the face of the toggle.
void SettingsDialog::menuTutorialCallback(engine::Ref* sender)
{
    GameApi* api = GameApi::sharedGameApi();
    if (sender) {
        api->setShowTutorial(!api->getShowTutorial());
        playClick();
    }
    showToggle(mTutorialToggle, api->getShowTutorial());
}

void SettingsDialog::menuFacebookCallback(engine::Ref* sender)
{
    GameApi* api = GameApi::sharedGameApi();
    if (sender) {
        api->setUseFacebook(!api->getUseFacebook());
        playClick();
    }
    const bool on = api->getUseFacebook();
    showToggle(mFacebookToggle, on);
    // Also reached with a null sender, so opening the panel while Facebook is off calls the logout
    // too.
    if (!on) api->facebookLogout();
}

void SettingsDialog::menuAboutCallback(engine::Ref*)
{
    playClick();
    // Without a scene the panel simply stays open.
    if (engine::Scene* about = AboutScene::scene())
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kScreenFade, about));
}

void SettingsDialog::menuStatsCallback(engine::Ref*)
{
    playClick();
    if (engine::Scene* stats = StatsScene::scene())
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kScreenFade, stats));
}

// The opener gets the panel's parent, the screen it lies on, and the panel isn't dismissed first.
// The opener is tested again because it can be set back to null while the button is on show.
void SettingsDialog::menuMoreCallback(engine::Ref*)
{
    playClick();
    if (sDesktopOpener && getParent()) sDesktopOpener(getParent());
}

void SettingsDialog::menuCloseCallback(engine::Ref*)
{
    dismissDialog();
}

SettingsDialog::~SettingsDialog()
{
    // Clears the pointer only if it still names this panel, so the end of one panel can't wipe out
    // the record of another shown since.
    if (sSettingsDialog == this) sSettingsDialog = nullptr;
}

PopUpLayer* SettingsDialog::shownOfKind() const
{
    return sSettingsDialog;
}

// The static_cast checks nothing, so popUp must be a SettingsDialog or null; null records that
// none is on show.
void SettingsDialog::setShownOfKind(PopUpLayer* popUp)
{
    sSettingsDialog = static_cast<SettingsDialog*>(popUp);
}
