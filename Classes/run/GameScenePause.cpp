// The pause menu and the two ways of leaving the game from a run: the pause menu's "Quit" at
// once, the back key on the score screen through the quit dialog.
#include "Classes/run/GameScene.h"

#include "Classes/kit/GameDialog.h"
#include "Classes/kit/MainMenuRoute.h"
#include "Classes/kit/MenuFixed.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/progress/GameApi.h"
#include "Classes/run/GameHud.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/MoveTo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemLabel.h"

using engine::Vec2;

namespace {

// Not scaled with the screen, so buildPauseMenu adds it unscaled to the height of the two scaled
// labels as well.
constexpr float kPauseMenuPadding = 25.f;
constexpr float kPauseMenuDrop = 0.5f;

void playSelect()
{
    SoundPlayer::sharedSoundPlayer()->playEffect("menu_select.wav", 0.2f);
}

} // namespace

// Alpha 128 of 255 darkens the picture behind by about half. The layer is made in the scene's own
// units and then scaled up to the window: a window 1600 wide over a scene width of 800 gives a
// scale of 2.
engine::LayerColor* GameScene::createOverlay()
{
    engine::LayerColor* overlay =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), mSceneWidth, mRealH);
    const engine::Size& window = engine::Director::getInstance()->getWinSize();
    overlay->setScale(window.width / mSceneWidth);
    // With the anchor in use and set to the lower left corner, the scale grows the layer up and to
    // the right from the origin. Another anchor would shift it off the window's edge.
    overlay->setIgnoreAnchorPointForPosition(false);
    overlay->setAnchorPoint(Vec2(0.f, 0.f));
    overlay->setPosition(Vec2(0.f, 0.f));
    return overlay;
}

// One toggle serves both directions: mPaused picks the branch and is flipped last. The "Resume"
// item and the P key both end up here.
void GameScene::menuPauseCallback(engine::Ref* sender)
{
    // The P key passes null, so the click sounds just for a menu item.
    if (sender) playSelect();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (mPaused) {
        resumeNodeRecursive(this);
        if (mPauseLayer) {
            if (mHud) mHud->setVisible(true);
            mPauseLayer->removeFromParentAndCleanup(true);
            mPauseLayer = nullptr;
        }
        // Pausing stops the music in any case, but it comes back only if the player has music
        // switched on.
        if (GameApi::sharedGameApi()->getMusicOn()) audio->resumeBackgroundMusic();
    } else {
        pauseNodeRecursive(this);
        audio->pauseBackgroundMusic();
        if (mHud) mHud->setVisible(false);
        mPauseLayer = createOverlay();
        buildPauseMenu(mPauseLayer);
        // The overlay hangs on the parent, beside the run and not inside it. The run's tree is
        // paused by then, and a menu within that tree could not play its drop or take the player's
        // press.
        if (getParent()) getParent()->addChild(mPauseLayer, 2);
    }
    mPaused = !mPaused;
}

void GameScene::buildPauseMenu(engine::Node* overlay)
{
    // The layout is drawn for a width of 800; a scene width of 1200 gives a scale of 1.5.
    const float scale = mSceneWidth / 800.f;
    engine::LabelBMFont* resumeText = engine::LabelBMFont::create("Resume", "font.fnt");
    engine::LabelBMFont* quitText = engine::LabelBMFont::create("Quit", "font.fnt");
    if (!resumeText || !quitText) return;
    engine::MenuItemLabel* resume =
        engine::MenuItemLabel::create(resumeText, this, &GameScene::menuPauseCallback);
    engine::MenuItemLabel* quit =
        engine::MenuItemLabel::create(quitText, this, &GameScene::menuInstantQuitCallback);
    resume->setScale(scale);
    quit->setScale(scale);
    MenuFixed* menu = MenuFixed::create(resume, quit);
    menu->alignItemsVerticallyWithPadding(kPauseMenuPadding);
    menu->setKeyboardNavigation(true);
    // Two labels 40 high at scale 1.5 give 80 * 1.5 + 25 = 145. The menu then starts 72.5 above
    // mRealH, so its lower edge just touches the top of the screen before it drops in.
    const float menuHeight =
        (resumeText->getContentSize().height + quitText->getContentSize().height) * scale + kPauseMenuPadding;
    menu->setPosition(Vec2(mSceneWidth / 2.f, mRealH + menuHeight / 2.f));
    menu->runAction(engine::EaseSineOut::create(
        engine::MoveTo::create(kPauseMenuDrop, Vec2(mSceneWidth / 2.f, mRealH / 2.f))));
    overlay->addChild(menu);

    if (engine::LabelBMFont* title = engine::LabelBMFont::create("Game Paused", "font.fnt")) {
        title->setScale(scale);
        title->setColor(engine::Color3B(255, 50, 50));
        // The item's position is relative to the menu, so the title adds the menu's resting
        // centre, mRealH / 2. The menu's own position can't be used, as it is still above the
        // screen. The title stands 30 above "Resume" from the start and does not drop.
        const float resumeTop = resume->getPositionY() + resume->getContentSize().height * scale / 2.f;
        const float titleHalf = title->getContentSize().height * scale / 2.f;
        title->setPosition(mSceneWidth / 2.f, 30.f + mRealH / 2.f + resumeTop + titleHalf);
        overlay->addChild(title);
    }
}

void GameScene::menuQuitCallback(engine::Ref*)
{
    GameApi::sharedGameApi()->logEventEnd("playGame");
    playSelect();
    mStopMusicOnExit = false;
    GameDialog* dialog =
        GameDialog::create("Exit", "Are you sure you want\nto exit the game?", this, "yes_btn.png",
                           engine::MenuCallback([](engine::Ref*) { exitGame(); }), "no_btn.png",
                           engine::MenuCallback(), true, true, -1.f);
    // At 100 on the same parent the dialog lies above the pause overlay, which is added at 2.
    if (dialog && getParent()) getParent()->addChild(dialog, 100);
}

void GameScene::menuInstantQuitCallback(engine::Ref*)
{
    exitGame();
}

// Static, so the dialog's lambda can call it without capturing the scene.
void GameScene::exitGame()
{
    MainMenuRoute::exitGame();
}
