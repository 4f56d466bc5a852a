/*
 * Keeps two replaceable callbacks, one that makes the main menu scene and one that ends the game,
 * so screens can use both without knowing the program's own classes. Both start out empty and are
 * tested before each call.
 */
#include "Classes/kit/MainMenuRoute.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionSlideIn.h"

namespace {
constexpr float kReturnSlide = 0.25f;

MainMenuRoute::SceneFactory& factory()
{
    // A function-local static is constructed on first use, so a setter works even during static
    // initialisation.
    static MainMenuRoute::SceneFactory made;
    return made;
}

MainMenuRoute::ExitHandler& exitHandler()
{
    static MainMenuRoute::ExitHandler handler;
    return handler;
}
} // namespace

void MainMenuRoute::setSceneFactory(SceneFactory made)
{
    factory() = std::move(made);
}

void MainMenuRoute::setExitHandler(ExitHandler handler)
{
    exitHandler() = std::move(handler);
}

void MainMenuRoute::exitGame()
{
    if (exitHandler()) {
        exitHandler()();
        return;
    }
    engine::Director::getInstance()->end();
}

bool MainMenuRoute::showMainMenu()
{
    engine::Scene* menu = factory() ? factory()() : nullptr;
    // An empty factory and one that returns null are handled alike: the running scene stays.
    if (!menu) {
        engine::logWarning("MainMenuRoute: no main menu to go back to");
        return false;
    }
    engine::Director::getInstance()->replaceScene(engine::TransitionSlideInB::create(kReturnSlide, menu));
    return true;
}
