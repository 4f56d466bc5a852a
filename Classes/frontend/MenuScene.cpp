/*
 * Builds the main menu and routes its choices to the other scenes. The layer is first scaled to an
 * 800-wide space, then filled from back to front: backdrop, figures, side panel, buttons, plates.
 * Most parts are placed outside the screen and slide in, sooner when the player comes back from a
 * game. That same flag also decides about the music and is passed on when a prompt is chosen.
 * Leaving goes through one of two paths: a fade into a game, or a slide into the store and the
 * leaderboard, which first stops the updates and the rays.
 */
#include "Classes/frontend/MenuScene.h"

#include "Classes/flappy/FlappyScene.h"
#include "Classes/frontend/SettingsDialog.h"
#include "Classes/kit/GameDialog.h"
#include "Classes/kit/GameMenuItem.h"
#include "Classes/kit/MainMenuRoute.h"
#include "Classes/kit/MenuFixed.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/online/LeaderBoardScene.h"
#include "Classes/progress/AdPacing.h"
#include "Classes/progress/GameApi.h"
#include "Classes/progress/MissionList.h"
#include "Classes/run/GameScene.h"
#include "Classes/store/StoreScene.h"
#include "Classes/store/StoreWidgets.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/TransitionSlideIn.h"

#include <algorithm>
#include <cstdio>

using engine::Vec2;

namespace {

constexpr float kSlideDuration = 1.f;
constexpr float kStartFade = 1.f;
constexpr float kSceneSlide = 0.3f;
constexpr float kPlateDelay = 0.5f;
constexpr float kPlateSlide = 0.25f;
constexpr int kBatchCapacity = 29;

// Slides `node` from where it stands to `to` after `delay`, eased elastic-out.
void slideIn(engine::Node* node, float delay, const Vec2& to)
{
    // The move begins from wherever the node stands once the delay is over, so callers place it
    // off screen before calling this.
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay),
                                 engine::EaseElasticOut::create(engine::MoveTo::create(kSlideDuration, to))));
}

// The scale changes only how large the item looks. Its content size stays that of the picture, and
// callers work out positions from this full size.
GameMenuItem* button(const char* frame, float scale, MenuScene* menu, void (MenuScene::*action)(engine::Ref*))
{
    GameMenuItem* item = GameMenuItem::create(StoreWidgets::sprite(frame), menu, action);
    item->setScale(scale);
    return item;
}

std::string number(const char* format, long value)
{
    // Even the longest 64-bit value needs 20 characters and the closing zero, so 32 bytes are
    // enough for the formats used here.
    char text[32];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

// A plate with its title picture at the top and `value` below it, scaled to leave room.
engine::Sprite* plate(const char* frame, const char* titleFrame, const std::string& value)
{
    engine::Sprite* background = StoreWidgets::sprite(frame);
    const engine::Size size = background->getContentSize();
    engine::Sprite* title = StoreWidgets::sprite(titleFrame);
    title->setPosition(Vec2(size.width / 2.f, size.height - title->getContentSize().height / 2.f - 10.f));
    background->addChild(title);
    engine::LabelBMFont* label = StoreWidgets::label(value, "font.fnt", 1.f);
    const engine::Size labelSize = label->getContentSize();
    // A short text stops at half size, a long one shrinks so that it stays narrower than the
    // plate. On a plate 150 wide, a text of 320 gets 150 / 400 = 0.375 and ends up 120 wide, while
    // one of 120 would get 0.75 and is held at 0.5.
    label->setScale(std::min(0.5f, size.width / (labelSize.width + 80.f)));
    // Half the unscaled height is used, so a shrunken label floats higher than 5 above the edge:
    // 40 tall at half size, it is centred at 25 and starts at 15.
    label->setPosition(Vec2(size.width / 2.f, 5.f + labelSize.height / 2.f));
    background->addChild(label);
    return background;
}

} // namespace

engine::Scene* MenuScene::scene()
{
    engine::Scene* scene = engine::Scene::create();
    if (MenuScene* layer = create()) scene->addChild(layer);
    return scene;
}

engine::Scene* MenuScene::sceneReturnFromGame()
{
    engine::Scene* scene = engine::Scene::create();
    if (MenuScene* layer = nodeReturnFromGame()) scene->addChild(layer);
    return scene;
}

MenuScene* MenuScene::create()
{
    return engine::createAutoreleased<MenuScene>();
}

MenuScene* MenuScene::nodeReturnFromGame()
{
    auto* layer = new MenuScene();
    // Set before init(), which reads it to choose the first delay. This is why create() cannot be
    // used here.
    layer->mReturnFromGame = true;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void MenuScene::installAsMainMenuRoute()
{
    // The factory builds a new menu scene each time it is called, and in the form that follows a
    // game.
    MainMenuRoute::setSceneFactory([] { return sceneReturnFromGame(); });
    MainMenuRoute::setExitHandler([] { exitGame(); });
}

void MenuScene::exitGame(engine::Ref*)
{
    engine::Director::getInstance()->end();
}

bool MenuScene::init()
{
    if (!Layer::init()) return false;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("TexturesCommon.plist");
    // Ends as the last batch that could be made, normally that of the third atlas, or null when
    // none could.
    engine::SpriteBatchNode* rayBatch = nullptr;
    for (const char* atlas : {"TexturesMenu1", "TexturesMenu2", "TexturesMenu3"}) {
        // Absent frames are only logged, and the batch of the same atlas is still tried.
        if (!frames->addSpriteFramesWithFile(std::string(atlas) + ".plist"))
            engine::logWarning("MenuScene: the frames of %s are missing", atlas);
        engine::SpriteBatchNode* batch =
            engine::SpriteBatchNode::create(std::string(atlas) + ".pvr.ccz", kBatchCapacity);
        if (!batch) continue;
        addChild(batch);
        rayBatch = batch;
    }

    // Everything below is placed by this height, so it has to be known before the first picture
    // goes in.
    mSceneHeight = scaleToDesignWidth(this);

    // With no batch at all, the background and the rays become children of the layer itself.
    engine::Node* backdrop = rayBatch ? static_cast<engine::Node*>(rayBatch) : this;
    addMenuBackground(backdrop, mSceneHeight);
    addRays(backdrop);
    setTouchEnabled(true);
    addFarmer();
    addCow();

    // This is added to every button's own delay: the play button starts after 0.7 s on a return
    // from a game and after 1.2 s otherwise.
    const float firstDelay = mReturnFromGame ? 0.1f : 0.6f;
    engine::Sprite* panel = StoreWidgets::sprite("menu_btn_bg.png");
    const engine::Size panelSize = panel->getContentSize();
    panel->setScaleX(0.8f);
    // The panel is stretched to the full height of the scene. The lower bound of 1 avoids a
    // division by zero if the picture has no size.
    panel->setScaleY(mSceneHeight / std::max(1.f, panelSize.height));
    panel->setPosition(Vec2(-panelSize.width / 2.f, mSceneHeight / 2.f));
    addChild(panel);
    slideIn(panel, firstDelay, Vec2(140.f, mSceneHeight / 2.f));

    // Added after the panel, so that the buttons and plates are drawn over it.
    engine::Node* container = engine::Node::create();
    addChild(container);
    addButtons(container, firstDelay);
    addPlates(container);

    setKeypadEnabled(true);
    setAccelerometerEnabled(true);
    scheduleUpdate();
    return true;
}

float MenuScene::scaleToDesignWidth(engine::Layer* layer)
{
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // A window of 1280 x 720 gives a scale of 1.6 and a height of 450. Multiplying the two gives
    // the window's 720 again, so the layer fills it exactly.
    const float sceneHeight = win.height * kDesignWidth / win.width;
    layer->setScale(win.width / kDesignWidth);
    layer->setAnchorPoint(Vec2(0.f, 0.f));
    layer->setPosition(Vec2(0.f, 0.f));
    layer->setContentSize(engine::Size(kDesignWidth, sceneHeight));
    return sceneHeight;
}

void MenuScene::addMenuBackground(engine::Node* parent, float sceneHeight)
{
    engine::Sprite* background = StoreWidgets::sprite("bg_store_flipped.png");
    background->setBlendFunc(engine::BlendFunc::DISABLE);
    const engine::Size size = background->getContentSize();
    // The sizes are divisors below, so a picture without a size counts as 1 x 1.
    const float w = std::max(1.f, size.width);
    const float h = std::max(1.f, size.height);
    // The test compares the scene with the picture's height once it is fitted to the width. For an
    // 800 x 480 picture the limit is 480: a scene 600 high takes the first branch and is scaled by
    // 1.25 both ways, to 1000 x 600.
    if (sceneHeight > h * kDesignWidth / w) {
        // A squarer window: covered evenly, so that the sun stays round.
        background->setScale(std::max(kDesignWidth / w, sceneHeight / h));
    } else {
        // A wider window is filled by stretching each direction alone. The result is 800 / w wider
        // than the screen, so an 800-wide picture comes out 801 wide; at a scene height of 450 a
        // 480-tall one is squeezed to 0.9375.
        background->setScaleX((kDesignWidth / w + kDesignWidth) / w);
        background->setScaleY(sceneHeight / h);
    }
    background->setPosition(Vec2(kDesignWidth / 2.f, sceneHeight / 2.f));
    parent->addChild(background);
}

void MenuScene::addButtons(engine::Node* container, float firstDelay)
{
    engine::Sprite* logo = StoreWidgets::sprite("logo.png");
    logo->setScale(0.7f);
    // The logo starts 35 higher than it ends, so it comes in on a slope while the buttons below
    // travel level.
    logo->setPosition(Vec2(-logo->getContentSize().width / 2.f, 150.f + mSceneHeight / 2.f));
    container->addChild(logo);
    slideIn(logo, firstDelay + 0.3f, Vec2(160.f, 115.f + mSceneHeight / 2.f));

    const float middle = mSceneHeight / 2.f;
    struct LeftButton {
        const char* frame;
        float scale;
        void (MenuScene::*action)(engine::Ref*);
        float y;
        float x;
        float delay;
    };
    // Listed from top to bottom, each starting 0.3 s after the one above it.
    const LeftButton left[] = {
        {"play_btn.png", 0.73f, &MenuScene::menuPlayCallback, middle - 20.f, 140.f, 0.6f},
        {"play_flappy_btn.png", 0.65f, &MenuScene::menuPlayFlappyCallback, middle - 110.f, 134.f, 0.9f},
        {"upgrades_btn.png", 0.65f, &MenuScene::menuStoreCallback, middle - 185.f, 127.f, 1.2f},
    };
    std::vector<engine::MenuItem*> items;
    for (const LeftButton& b : left) {
        GameMenuItem* item = button(b.frame, b.scale, this, b.action);
        // Half the unscaled width to the left of the edge hides the whole item, since these scales
        // are below 1.
        item->setPosition(Vec2(-item->getContentSize().width / 2.f, b.y));
        slideIn(item, firstDelay + b.delay, Vec2(b.x, b.y));
        items.push_back(item);
    }

    // The round buttons down the right edge, each 10 below the one above it.
    GameMenuItem* missions = button("mission.png", 1.f, this, &MenuScene::menuMissionsCallback);
    GameMenuItem* settings = button("settings.png", 1.f, this, &MenuScene::menuSettingsCallback);
    GameMenuItem* leaderboard = button("leader_board.png", 1.f, this, &MenuScene::menuLeaderboardCallback);
    struct RightButton {
        GameMenuItem* item;
        float delay;
    };
    const RightButton right[] = {{missions, 0.2f}, {settings, 0.5f}, {leaderboard, 1.f}};
    float y = 0.f;
    float aboveHalfHeight = 0.f;
    for (const RightButton& b : right) {
        const engine::Size size = b.item->getContentSize();
        // The missions button is matched by pointer and hangs from the top; the others hang from
        // the one before, so it must stay first in the list. With a scene 450 high and buttons 80
        // tall, the centres are 325, 235 and 145.
        y = b.item == missions ? mSceneHeight - size.height / 2.f - 85.f
                               : y - aboveHalfHeight - size.height / 2.f - 10.f;
        aboveHalfHeight = size.height / 2.f;
        b.item->setPosition(Vec2(kDesignWidth + size.width / 2.f, y));
        slideIn(b.item, firstDelay + b.delay, Vec2(kDesignWidth - size.width / 2.f - 5.f, y));
    }
    // The menu takes its items in another order than the screen shows them: settings goes in ahead
    // of missions.
    items.push_back(settings);
    items.push_back(missions);
    items.push_back(leaderboard);

    mMenu = MenuFixed::createWithArray(items);
    // With the menu at the origin, the positions of its items are scene positions.
    mMenu->setPosition(Vec2(0.f, 0.f));
    mMenu->setKeyboardNavigation(true);
    container->addChild(mMenu);
}

// The score rises into the lower right corner and the level drops into the upper right one. Both
// wait a fixed 0.5 s, whether or not the player comes from a game, and arrive 0.25 s later.
void MenuScene::addPlates(engine::Node* container)
{
    GameApi* api = GameApi::sharedGameApi();
    engine::Sprite* score = plate("score_bg.png", "highscore.png", number("%ld", api->getHighScore()));
    const engine::Size scoreSize = score->getContentSize();
    // Only y differs between the start and the end of the move, so the plate travels straight up.
    const float scoreX = kDesignWidth - scoreSize.width / 2.f - 5.f;
    score->setPosition(Vec2(scoreX, -scoreSize.height / 2.f));
    score->runAction(engine::Sequence::create(engine::DelayTime::create(kPlateDelay),
                                              engine::EaseSineIn::create(engine::MoveTo::create(
                                                  kPlateSlide, Vec2(scoreX, scoreSize.height / 2.f)))));
    container->addChild(score);

    engine::Sprite* level = plate("level_bg.png", "level.png", number("%ld", api->getCurrentLevel()));
    const engine::Size levelSize = level->getContentSize();
    const float levelX = kDesignWidth - levelSize.width / 2.f - 15.f;
    level->setPosition(Vec2(levelX, mSceneHeight + levelSize.height / 2.f));
    level->runAction(
        engine::Sequence::create(engine::DelayTime::create(kPlateDelay),
                                 engine::EaseSineIn::create(engine::MoveTo::create(
                                     kPlateSlide, Vec2(levelX, mSceneHeight - levelSize.height / 2.f)))));
    container->addChild(level);
}

// ---------------------------------------------------------------- on and off screen

void MenuScene::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // The volume is set before any track starts, so with music switched off nothing is heard of
    // it.
    audio->setBackgroundMusicVolume(GameApi::sharedGameApi()->getMusicOn() ? 1.f : 0.f);
    // Only a return from a game starts a track here, and only in silence. On a first visit
    // whatever is playing, or nothing, is left as it is.
    if (mReturnFromGame && !audio->isBackgroundMusicPlaying())
        audio->playBackgroundMusic("game_loop.ogg", true);
    // Held back until the transition has finished, so that no dialog opens over a scene still
    // coming in.
    showPrompt();
}

void MenuScene::showPrompt()
{
    // AdPacing makes the choice and is asked each time the menu finishes entering, including the
    // first.
    switch (AdPacing::onMainMenuShown(*GameApi::sharedGameApi(), mReturnFromGame)) {
    case AdPacing::eMenuPromptRate:
        showDialog("Rate", "Show your support and\nrate the game?", "yes_btn.png", &MenuScene::rateTheGame,
                   nullptr, 1.f);
        break;
    case AdPacing::eMenuPromptFacebook:
        showDialog("Facebook", "Compete with your friends\nusing Facebook?", "yes_btn.png",
                   &MenuScene::useFacebookAndOpenLeaderboard, nullptr, 1.f);
        break;
    case AdPacing::eMenuPromptNone:
        break;
    }
}

void MenuScene::onExit()
{
    // The flag is set when a game is started, before the scenes are exchanged, and it is read here
    // as the menu goes.
    if (mStopMusicOnExit) engine::AudioEngine::getInstance()->stopBackgroundMusic();
    Layer::onExit();
}

void MenuScene::keyBackClicked()
{
    // One press closes one thing. A shown dialog goes first, then the settings or a panel above
    // them, and only with nothing open does the question about leaving appear.
    if (GameDialog::dismissShownDialog()) return;
    if (SettingsDialog* settings = SettingsDialog::sSettingsDialog) {
        // A panel the program opened over the settings (its own settings) closes first.
        PopUpLayer* newest = PopUpLayer::newestModal();
        (newest ? newest : settings)->dismissDialogWithAnimation();
        return;
    }
    showDialog("Exit", "Are you sure you want\nto exit the game?", "yes_btn.png",
               &MenuScene::exitGameCallback, "no_btn.png", 0.8f);
}

void MenuScene::showDialog(const std::string& title, const std::string& text, const char* yesFrame,
                           void (MenuScene::*yes)(engine::Ref*), const char* noFrame, float scale)
{
    // Both the handler and the second button's picture may be null: the message about finished
    // missions passes neither. The second button, where there is one, gets an empty callback, so
    // it has no action of its own here.
    GameDialog* dialog =
        GameDialog::create(title, text, this, yesFrame, engine::MenuItem::bindTarget(this, yes), noFrame,
                           engine::MenuCallback(), true, noFrame == nullptr, -1.f);
    if (!dialog) return;
    dialog->setScale(scale);
    addChild(dialog, kDialogZOrder);
}

// ---------------------------------------------------------------- buttons

void MenuScene::playSelectSound()
{
    SoundPlayer::sharedSoundPlayer()->playEffect("menu_select.wav", kClickInterval);
}

void MenuScene::startGame(engine::Scene* game)
{
    // A menu that follows a game lets its track run on into the next one, while a first menu has
    // the music stopped on exit. The choice must be made before replaceScene(), since onExit()
    // reads it.
    mStopMusicOnExit = !mReturnFromGame;
    if (!game) return;
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kStartFade, game));
}

void MenuScene::leaveForScene(engine::Scene* scene)
{
    // If the target could not be built, the menu stays as it was, with its updates and rays still
    // running.
    if (!scene) return;
    // The menu remains in view during the 0.3 s slide, so its updates and rays are ended before
    // the transition begins.
    unscheduleUpdate();
    removeRays();
    engine::Director::getInstance()->replaceScene(engine::TransitionSlideInT::create(kSceneSlide, scene));
}

void MenuScene::menuPlayCallback(engine::Ref*)
{
    playSelectSound();
    // The stored setting decides whether the run opens with the tutorial.
    startGame(GameScene::scene(GameApi::sharedGameApi()->getShowTutorial(), 0));
}

void MenuScene::menuPlayFlappyCallback(engine::Ref*)
{
    playSelectSound();
    startGame(flappyModeScene());
}

engine::Scene* MenuScene::flappyModeScene()
{
    return FlappyScene::scene();
}

void MenuScene::menuStoreCallback(engine::Ref*)
{
    playSelectSound();
    leaveForScene(StoreScene::scene(eItemNone));
}

void MenuScene::menuLeaderboardCallback(engine::Ref*)
{
    playSelectSound();
    // Without the setting the leaderboard does not open. The dialog asks first, and its button
    // switches the setting on and comes back through this same callback.
    if (GameApi::sharedGameApi()->getUseFacebook()) {
        leaveForScene(LeaderBoardScene::scene());
        return;
    }
    showDialog("Leaderboard", "This feature requires\nlogin to Facebook.\nContinue?", "ok_btn.png",
               &MenuScene::useFacebookAndOpenLeaderboard, nullptr, 1.f);
}

void MenuScene::menuSettingsCallback(engine::Ref*)
{
    playSelectSound();
    SettingsDialog* settings = SettingsDialog::create();
    if (!settings) return;
    settings->setScale(0.8f);
    addChild(settings, kDialogZOrder);
}

void MenuScene::menuMissionsCallback(engine::Ref*)
{
    playSelectSound();
    const std::vector<GameMission> missions = GameApi::sharedGameApi()->getCurrentMissions();
    // An empty list means there is nothing to number, so a plain message takes the place of the
    // mission dialog.
    if (missions.empty()) {
        showDialog("Missions", "You've completed all\nof the missions!", "ok_btn.png", nullptr, nullptr, 1.f);
        return;
    }
    GameDialog* dialog = GameDialog::createMission(
        this, engine::MenuCallback(), MissionList::numberedLines(missions), true, true, true, -1.f);
    if (dialog) addChild(dialog, 3);
}

void MenuScene::useFacebookAndOpenLeaderboard(engine::Ref* sender)
{
    GameApi* api = GameApi::sharedGameApi();
    api->logEvent("usedFacebook");
    // Must come before the call below, which tests this setting. In the other order the same
    // question would be asked again.
    api->setUseFacebook(true);
    menuLeaderboardCallback(sender);
}

void MenuScene::rateTheGame(engine::Ref*)
{
    GameApi* api = GameApi::sharedGameApi();
    // The event is logged before the rating page is asked for, so it counts the player's consent
    // and not a finished rating.
    api->logEvent("rateGame");
    api->showRateApp();
}

// exitGame() is static and does not fit the member pointer that showDialog() takes, so this member
// passes the call on.
void MenuScene::exitGameCallback(engine::Ref* sender)
{
    exitGame(sender);
}
