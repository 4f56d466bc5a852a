/*
 * Shows a picture on a white window, then moves on to the flappy mode. scene() wraps the layer
 * that create() builds; init() lays out the picture and schedules showFirstGame, which builds a
 * run for its loading, then the next scene, and swaps that in.
 */
#include "Classes/frontend/SplashScene.h"

#include "Classes/flappy/FlappyScene.h"
#include "Classes/run/GameScene.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"

// TransitionScene reads this key while it builds itself, so a value set after that does not change
// a loading screen already made.
std::string SplashScene::sSentanceImageKey;

namespace {
constexpr unsigned int kBatchCapacity = 29;
constexpr float kPictureScale = 0.75f;
} // namespace

engine::Scene* SplashScene::scene()
{
    engine::Scene* scene = engine::Scene::create();
    SplashScene* splash = create();
    // Null when either half fails, so a caller never gets a scene without its splash.
    if (!scene || !splash) return nullptr;
    scene->addChild(splash);
    return scene;
}

SplashScene* SplashScene::create()
{
    auto* splash = new SplashScene();
    if (!splash->init()) {
        delete splash;
        return nullptr;
    }
    splash->autorelease();
    return splash;
}

// Laid out in window points: the picture is not scaled to a design width.
bool SplashScene::init()
{
    if (!engine::Layer::init()) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), window.width, window.height));

    if (engine::SpriteBatchNode* batch =
            engine::SpriteBatchNode::create("TexturesSplash.pvr.ccz", kBatchCapacity)) {
        addChild(batch);
        // The frames must be in the cache before the sprite asks for one by name.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("TexturesSplash.plist");
        if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("splash.png")) {
            picture->setScale(kPictureScale);
            picture->setPosition(window.width / 2.f, window.height / 2.f);
            batch->addChild(picture);
        }
    } else {
        engine::logWarning("SplashScene: TexturesSplash.pvr.ccz is missing; the splash is left white");
    }
    // Scheduled whether or not the picture was found, so missing art does not block the way to the
    // game.
    scheduleOnce(&SplashScene::showFirstGame, kShowTime);
    return true;
}

void SplashScene::showFirstGame(float)
{
    // Built only for what it loads on the way: the run's atlases stay in the caches.
    if (GameScene* warmUp = GameScene::create(false, 0)) {
        warmUp->retain();
        warmUp->release();
    }
    engine::Scene* next = FlappyScene::scene();
    // On failure the splash stays up, as this one-shot call is not scheduled again.
    if (!next) {
        engine::logError("SplashScene: the flappy mode could not be built");
        return;
    }
    engine::Director::getInstance()->replaceScene(next);
}
