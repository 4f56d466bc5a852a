/*
 * Sets up the frame that derived screens fill. Their init must call initScreen() before placing
 * anything, since it works out the logical height and loads the atlases. The button and the back
 * key meet in one callback, which returns to the main menu, and the music follows the screen's
 * entering and leaving.
 */
#include "Classes/frontend/InfoScreen.h"

#include "Classes/kit/MainMenuRoute.h"
#include "Classes/kit/GameMenuItem.h"
#include "Classes/kit/MenuFixed.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/progress/GameApi.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>

namespace {
constexpr float kBackInset = 10.f;
}

bool InfoScreen::initScreen()
{
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float scale = win.width / kDesignWidth;
    // A window of 1600 x 900 gives a scale of 2 and a logical height of 450. The zero anchor below
    // makes the scaling grow from the lower left corner, so the layer fills the window.
    mLogicalHeight = win.height * kDesignWidth / win.width;
    setAnchorPoint(engine::Vec2(0.f, 0.f));
    setContentSize(engine::Size(kDesignWidth, mLogicalHeight));
    setScale(scale);

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // The atlases must be loaded before the sprites below are looked up by frame name.
    frames->addSpriteFramesWithFile("TexturesCommon.plist");
    frames->addSpriteFramesWithFile("TexturesAbout.plist");

    addBackground(this, kDesignWidth, mLogicalHeight, -10);
    if (engine::Sprite* face = engine::Sprite::createWithSpriteFrameName("back_btn.png")) {
        mBackButton = GameMenuItem::create(face, this, &InfoScreen::menuBackCallback);
        const engine::Size size = face->getContentSize();
        mBackButton->setPosition(
            engine::Vec2(kBackInset + size.width / 2.f, mLogicalHeight - kBackInset - size.height / 2.f));
        // The null ends the list of items.
        MenuFixed* menu = MenuFixed::create(mBackButton, nullptr);
        menu->setPosition(engine::Vec2(0.f, 0.f));
        menu->setKeyboardNavigation(true);
        addChild(menu, 10);
    }
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void InfoScreen::addBackground(engine::Node* parent, float width, float height, int zOrder)
{
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("background_about.png");
    if (!background) return;
    background->setBlendFunc(engine::BlendFunc::DISABLE);
    const engine::Size size = background->getContentSize();
    // The larger ratio covers both directions and lets the rest hang over. A 400 x 400 picture on
    // 800 x 450 is scaled by 2, not 1.125, and overflows above and below.
    background->setScale(std::max(width / size.width, height / size.height));
    background->setPosition(engine::Vec2(width / 2.f, height / 2.f));
    parent->addChild(background, zOrder);
}

void InfoScreen::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // With music switched off the track still starts, at volume 0.
    audio->setBackgroundMusicVolume(GameApi::sharedGameApi()->getMusicOn() ? 1.f : 0.f);
    // A track that is already playing goes on undisturbed.
    if (!audio->isBackgroundMusicPlaying()) audio->playBackgroundMusic("store_music.ogg", true);
}

void InfoScreen::onExit()
{
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
    Layer::onExit();
}

void InfoScreen::keyBackClicked()
{
    menuBackCallback(this);
}

void InfoScreen::menuBackCallback(engine::Ref*)
{
    SoundPlayer::sharedSoundPlayer()->playEffect("menu_select.wav", kClickInterval);
    MainMenuRoute::showMainMenu();
}
