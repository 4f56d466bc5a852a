/*
 * Turns the engine's launch and background callbacks into calls on the shared Director and
 * AudioEngine. Launching looks the screen's name up in the registry and hands the scene to the
 * Director; the two later callbacks stop and restart animation and sound as a pair.
 */
#include "desktop/HostApplication.h"

#include "desktop/ScreenRegistry.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

namespace desktop {

namespace {
void pauseSound()
{
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    engine::AudioEngine::getInstance()->pauseAllEffects();
}

void resumeSound()
{
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    engine::AudioEngine::getInstance()->resumeAllEffects();
}
} // namespace

HostApplication::HostApplication(const ScreenRegistry& registry, std::string screen)
    : mRegistry(registry), mScreen(std::move(screen))
{}

bool HostApplication::applicationDidFinishLaunching()
{
    setAnimationInterval(1.0 / 60.0);
    engine::Scene* scene = mRegistry.create(mScreen);
    // A null scene means the registry has none for this name: returning false reports the failed
    // launch before the Director is given anything to run.
    if (!scene) {
        engine::logError("No screen \"%s\" (known: %s)", mScreen.c_str(), mRegistry.describe().c_str());
        return false;
    }
    engine::Director::getInstance()->runWithScene(scene);
    return true;
}

void HostApplication::applicationDidEnterBackground()
{
    engine::Director::getInstance()->stopAnimation();
    pauseSound();
}

void HostApplication::applicationWillEnterForeground()
{
    engine::Director::getInstance()->startAnimation();
    resumeSound();
}

} // namespace desktop
