/*
 * Puts the settings panel on a plain background layer and leads on into a run once it is gone.
 * onEnter() opens the panel one time and stacks the desktop panels that the Over value asks for.
 * From then on update() polls each frame, and when no settings panel is left it replaces the scene
 * with a run. The panels are found through their static pointers, so the screen keeps only a flag
 * that its own was shown.
 */
#include "desktop/game/SettingsScreen.h"

#include "Classes/frontend/InfoScreen.h"
#include "Classes/frontend/SettingsDialog.h"
#include "Classes/run/GameScene.h"
#include "desktop/game/ControlsPanel.h"
#include "desktop/game/DesktopSettingsPanel.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TransitionFade.h"

namespace desktop {

namespace {
constexpr int kPanelZ = 100;
constexpr float kToRunFade = 0.5f;
} // namespace

engine::Scene* SettingsScreen::scene(Over over)
{
    engine::Scene* scene = engine::Scene::create();
    if (SettingsScreen* screen = SettingsScreen::create(over)) scene->addChild(screen);
    return scene;
}

SettingsScreen* SettingsScreen::create(Over over)
{
    return engine::createAutoreleased<SettingsScreen>(over);
}

bool SettingsScreen::init(Over over)
{
    if (!initDesignLayer()) return false;
    mOver = over;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("TexturesCommon.plist");
    frames->addSpriteFramesWithFile("TexturesAbout.plist");
    InfoScreen::addBackground(this, kDesignWidth, getDesignHeight(), -1);
    setKeypadEnabled(true);
    return true;
}

void SettingsScreen::onEnter()
{
    DesignLayer::onEnter();
    // A layer can be entered more than once; the flag keeps a second panel from being added.
    if (mPanelShown) return;
    if (SettingsDialog* panel = SettingsDialog::create()) {
        addChild(panel, kPanelZ);
        mPanelShown = true;
        // Polling starts only once a panel was made: with none, update() would find nothing open
        // and go straight into a run.
        scheduleUpdate();
        if (mOver != Over::eNothing) DesktopSettingsPanel::openOver(this);
        if (mOver == Over::eControls) ControlsPanel::openOver(this);
    }
}

void SettingsScreen::keyBackClicked()
{
    // Topmost first, so one press closes one panel and the settings panel goes last.
    if (ControlsPanel::sControlsPanel)
        ControlsPanel::sControlsPanel->menuCloseCallback(nullptr);
    else if (DesktopSettingsPanel::sDesktopSettingsPanel)
        DesktopSettingsPanel::sDesktopSettingsPanel->dismissDialog();
    else if (SettingsDialog::sSettingsDialog)
        SettingsDialog::sSettingsDialog->dismissDialog();
}

// The panel closed (and the screen was not left for About or Stats): on into the game.
void SettingsScreen::update(float)
{
    if (SettingsDialog::sSettingsDialog) return;
    // Stopped before the scene change, or the next frames would build further runs while the fade
    // plays.
    unscheduleUpdate();
    if (engine::Scene* run = GameScene::scene(false, 0))
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kToRunFade, run));
}

} // namespace desktop
