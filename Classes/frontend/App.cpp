/*
 * Connects the platform's life cycle to the engine: start, background, foreground and a lost
 * graphics context. Starting up prepares what the scenes rely on and then hands control to the
 * splash screen. The background and foreground handlers undo each other, so what one pauses the
 * other must resume.
 */
#include "Classes/frontend/App.h"

#include "Classes/frontend/MenuScene.h"
#include "Classes/frontend/SplashScene.h"
#include "Classes/kit/RandomSeed.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"


App::~App()
{
    engine::AudioEngine::getInstance()->end();
}

bool App::applicationDidFinishLaunching()
{
    RandomSeed::reseedFromClock();
    setAnimationInterval(1.0 / 60.0);
    // The way back to the main menu is registered before any scene runs, because screens return
    // through it without knowing the menu's class.
    MenuScene::installAsMainMenuRoute();
    engine::Scene* splash = SplashScene::scene();
    if (!splash) {
        engine::logError("App: the splash screen could not be built");
        // Nothing has been given to the director yet, so the start simply ends with false.
        return false;
    }
    engine::Director::getInstance()->runWithScene(splash);
    return true;
}

void App::applicationDidEnterBackground()
{
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    engine::AudioEngine::getInstance()->pauseAllEffects();
}

void App::applicationWillEnterForeground()
{
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    engine::AudioEngine::getInstance()->resumeAllEffects();
}

int App::restoreGraphicsContext()
{
    int failures = engine::ShaderCache::getInstance()->reloadAllPrograms();
    failures += engine::TextureCache::getInstance()->reloadAllTextures();
    // Sent after both reloads, so listeners find the shared programs and textures already
    // uploaded. It goes out even when some failed: one program and two textures give a result of
    // 3.
    engine::Director::getInstance()->getNotificationCenter()->postNotification(
        engine::kEventComeToForeground);
    if (failures) engine::logWarning("App: graphics context restored with %d failures", failures);
    return failures;
}
