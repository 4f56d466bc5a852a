/*
 * Shows a row per action with a key cell and a button cell, and rebinds the cell that is picked. A
 * pick goes through waitForPress, which notes the action in mWaiting and starts KeyCapture; the
 * press comes back to pressed, which tries it on the shared KeyBindings and either stores it
 * through changed or says why not. While mWaiting is kActionCount no press is awaited. The
 * capture's callback holds a pointer to the panel, so reset, close, onExit and the destructor call
 * stopWaiting first.
 */
#include "desktop/game/ControlsPanel.h"

#include "Classes/kit/GameMenuItem.h"
#include "Classes/kit/MenuFixed.h"
#include "Classes/kit/OpacityNode.h"
#include "Classes/kit/SoundPlayer.h"
#include "desktop/LastInputDevice.h"
#include "desktop/game/KeyBindingsStore.h"
#include "desktop/game/KeyHints.h"
#include "engine/base/Log.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Sprite.h"

#include <vector>

namespace desktop {

ControlsPanel* ControlsPanel::sControlsPanel = nullptr;

namespace {

constexpr float kTitleScale = 32.f / 37.f;
constexpr float kHeadScale = 17.f / 37.f;
constexpr float kRowScale = 19.f / 37.f;
constexpr float kMessageScale = 17.f / 37.f;
constexpr float kCloseInset = 14.f;
// Above the 200 of DesktopSettingsPanel, which opens this panel on its own parent: the two are
// siblings, and this one has to lie on top.
constexpr int kPanelZ = 210;
const engine::Size kPanelSize(600.f, 410.f);
constexpr float kNameX = 50.f;
constexpr float kKeysX = 310.f;
constexpr float kButtonX = 500.f;
constexpr float kFirstRow = 100.f; // from the top
constexpr float kRowStep = 33.f;
// More keys than this are summed up, so that the cell stays within its column.
constexpr std::size_t kKeysShown = 3;

engine::LabelBMFont* label(const std::string& text, const char* font, float scale)
{
    engine::LabelBMFont* made = engine::LabelBMFont::create(text, font);
    if (made) made->setScale(scale);
    return made;
}

} // namespace

ControlsPanel* ControlsPanel::create()
{
    return engine::createAutoreleased<ControlsPanel>();
}

void ControlsPanel::openOver(engine::Node* screen)
{
    if (!screen || sControlsPanel) return;
    if (ControlsPanel* panel = create()) screen->addChild(panel, kPanelZ);
}

bool ControlsPanel::init()
{
    engine::LabelBMFont* title = label("Controls", "font_green.fnt", kTitleScale);
    engine::LabelBMFont* keyboard = label("Keyboard", "font.fnt", kHeadScale);
    engine::LabelBMFont* gamepad = label("Gamepad", "font.fnt", kHeadScale);
    mMessage = label(" ", "font.fnt", kMessageScale);
    // Checked before initPopUp, so that a missing font fails before the pop-up is set up.
    if (!title || !keyboard || !gamepad || !mMessage) {
        engine::logError("ControlsPanel: the fonts are missing");
        return false;
    }
    if (!initPopUp(kPanelSize, true, true, -1.f)) return false;
    addBox(kPanelSize);
    engine::Node* content = getContent();
    const float middle = kPanelSize.width / 2.f;
    auto fromTop = [](float depth) { return kPanelSize.height - depth; };
    title->setPosition(engine::Vec2(middle, fromTop(38.f)));
    keyboard->setPosition(engine::Vec2(kKeysX, fromTop(72.f)));
    gamepad->setPosition(engine::Vec2(kButtonX, fromTop(72.f)));
    for (engine::Node* node : {static_cast<engine::Node*>(title), static_cast<engine::Node*>(keyboard),
                               static_cast<engine::Node*>(gamepad), static_cast<engine::Node*>(mMessage)})
        content->addChild(node, 1);

    std::vector<engine::MenuItem*> items;
    for (int a = 0; a < KeyBindings::kActionCount; ++a) {
        // Both cell handlers capture this by value, so each cell still names its own action after
        // the loop has ended.
        const auto action = static_cast<KeyBindings::Action>(a);
        // Rows run downwards while y grows upwards: the third row (a = 2) has depth 100 + 2 * 33 =
        // 166, so y = 410 - 166 = 244.
        const float y = fromTop(kFirstRow + a * kRowStep);
        if (engine::LabelBMFont* name = label(KeyBindings::displayName(action), "font.fnt", kRowScale)) {
            name->setAnchorPoint(engine::Vec2(0.f, 0.5f));
            name->setPosition(engine::Vec2(kNameX, y));
            content->addChild(name, 1);
        }
        // A button's face keeps its own size: the button is scaled, so that it fits its text.
        mKeyCells[a] = GameMenuItem::create(label(" ", "font.fnt", 1.f),
                                            [this, action](engine::Ref*) { menuKeyCallback(action); });
        mButtonCells[a] = GameMenuItem::create(label(" ", "font.fnt", 1.f),
                                               [this, action](engine::Ref*) { menuButtonCallback(action); });
        GameMenuItem* keyCell = mKeyCells[a];
        GameMenuItem* buttonCell = mButtonCells[a];
        for (GameMenuItem* cell : {keyCell, buttonCell}) {
            if (!cell) continue;
            cell->setScale(kRowScale);
            cell->setPressScale(1.05f);
            items.push_back(cell);
        }
        if (keyCell) keyCell->setPosition(engine::Vec2(kKeysX, y));
        if (buttonCell) buttonCell->setPosition(engine::Vec2(kButtonX, y));
    }
    // The message and the reset button hang below the last row and move down as actions are added,
    // but the panel's height is fixed. With seven actions, for example, lastRow is 298 and the
    // reset button sits at depth 372 of 410; many more rows need a taller kPanelSize.
    const float lastRow = kFirstRow + (KeyBindings::kActionCount - 1) * kRowStep;
    mMessage->setPosition(engine::Vec2(middle, fromTop(lastRow + 38.f)));
    if (GameMenuItem* reset = GameMenuItem::create(label("Reset to defaults", "font_green.fnt", 1.f), this,
                                                   &ControlsPanel::menuResetCallback)) {
        reset->setScale(kRowScale);
        reset->setPosition(engine::Vec2(middle, fromTop(lastRow + 74.f)));
        items.push_back(reset);
    }
    if (GameMenuItem* close = GameMenuItem::create(engine::Sprite::createWithSpriteFrameName("exit_btn.png"),
                                                   this, &ControlsPanel::menuCloseCallback)) {
        close->setPressScale(1.05f);
        close->setPosition(engine::Vec2(kPanelSize.width - kCloseInset, kPanelSize.height - kCloseInset));
        items.push_back(close);
    }
    MenuFixed* menu = MenuFixed::createWithArray(items);
    menu->setPosition(engine::Vec2(0.f, 0.f));
    menu->setKeyboardNavigation(true);
    content->addChild(menu, 2);
    showBindings();
    return true;
}

std::string ControlsPanel::keysText(KeyBindings::Action action) const
{
    if (mWaiting == action) return "...";
    const std::vector<SDL_Keycode>& keys = KeyBindings::shared().binding(action).keys;
    std::string text;
    // Five keys give the first three names and then " +2"; exactly three give no suffix.
    for (std::size_t k = 0; k < keys.size() && k < kKeysShown; ++k) {
        if (k) text += ", ";
        text += KeyBindings::keyName(keys[k]);
    }
    if (keys.size() > kKeysShown) text += " +" + std::to_string(keys.size() - kKeysShown);
    return text;
}

std::string ControlsPanel::buttonText(KeyBindings::Action action) const
{
    // The name follows the family of the last input device, so one binding can read differently
    // from pad to pad.
    return KeyHints::buttonName(KeyBindings::shared().binding(action).button,
                                LastInputDevice::shared().family());
}

void ControlsPanel::showBindings()
{
    for (int a = 0; a < KeyBindings::kActionCount; ++a) {
        const auto action = static_cast<KeyBindings::Action>(a);
        if (mKeyCells[a]) mKeyCells[a]->setString(keysText(action));
        if (mButtonCells[a]) mButtonCells[a]->setString(buttonText(action));
    }
}

void ControlsPanel::say(const std::string& message)
{
    // message() returns the text as given, while the label gets a space in place of an empty
    // string.
    mMessageText = message;
    mMessage->setString(message.empty() ? " " : message);
}

void ControlsPanel::menuKeyCallback(KeyBindings::Action action)
{
    waitForPress(action, true);
}

void ControlsPanel::menuButtonCallback(KeyBindings::Action action)
{
    waitForPress(action, false);
}

void ControlsPanel::waitForPress(KeyBindings::Action action, bool key)
{
    // Set before showBindings, which reads it through keysText to show the dots.
    mWaiting = action;
    say(std::string(key ? "Press a key for " : "Press a button for ") + KeyBindings::displayName(action) +
        "... (Escape cancels)");
    showBindings();
    KeyCapture::begin([this](const KeyCapture::Result& result) { pressed(result); });
}

void ControlsPanel::pressed(const KeyCapture::Result& result)
{
    const KeyBindings::Action action = mWaiting;
    // Cleared before anything else, so that the showBindings calls below draw the real keys again
    // and a later stopWaiting finds nothing to abandon. The action itself lives on in the local
    // copy.
    mWaiting = KeyBindings::kActionCount;
    if (action == KeyBindings::kActionCount) return;
    KeyBindings& bindings = KeyBindings::shared();
    const bool key = result.kind == KeyCapture::Result::Kind::eKey;
    if (result.kind == KeyCapture::Result::Kind::eCancelled) {
        say(std::string(KeyBindings::displayName(action)) + " is unchanged");
        showBindings();
        return;
    }
    const std::string name = key ? KeyBindings::keyName(result.key)
                                 : KeyHints::buttonName(result.button, LastInputDevice::shared().family());
    // The returned action carries the outcome: kActionCount means the press was bound, the same
    // action means it was refused, and a different action is the one that already holds it. Just
    // the first case goes on to changed.
    const KeyBindings::Action holder =
        key ? bindings.bindKey(action, result.key) : bindings.bindButton(action, result.button);
    if (holder == KeyBindings::kActionCount)
        changed(std::string(KeyBindings::displayName(action)) + ": " + name);
    else if (holder == action)
        say(name + " cannot be bound");
    else
        say(name + " is already bound to " + KeyBindings::displayName(holder));
    // Needed after a refusal too, because the row still shows its dots.
    showBindings();
}

// The shared end of an accepted binding and of a reset: the bindings must already be altered,
// since they are stored and the hints renewed from here. Refusals and cancels go straight to say,
// so they store nothing and make no sound.
void ControlsPanel::changed(const std::string& message)
{
    KeyBindingsStore::save();
    KeyHints::apply();
    say(message);
    SoundPlayer::sharedSoundPlayer()->playEffect("menu_select.wav", 0.2f);
}

void ControlsPanel::menuResetCallback(engine::Ref*)
{
    // Ended first, so that a press still awaited cannot change the defaults just restored.
    stopWaiting();
    KeyBindings::shared().resetToDefaults();
    changed("Back to the defaults");
    showBindings();
}

void ControlsPanel::menuCloseCallback(engine::Ref*)
{
    stopWaiting();
    dismissDialog();
}

void ControlsPanel::stopWaiting()
{
    // Makes repeated calls harmless, as when closing is followed by onExit and the destructor, and
    // leaves KeyCapture alone when this panel is not waiting.
    if (mWaiting == KeyBindings::kActionCount) return;
    mWaiting = KeyBindings::kActionCount;
    KeyCapture::abandon();
}

void ControlsPanel::onExit()
{
    stopWaiting();
    PopUpLayer::onExit();
}

ControlsPanel::~ControlsPanel()
{
    stopWaiting();
    if (sControlsPanel == this) sControlsPanel = nullptr;
}

PopUpLayer* ControlsPanel::shownOfKind() const
{
    return sControlsPanel;
}

void ControlsPanel::setShownOfKind(PopUpLayer* popUp)
{
    // The cast is unchecked, so popUp has to be a ControlsPanel or null.
    sControlsPanel = static_cast<ControlsPanel*>(popUp);
}

} // namespace desktop
