#include "Classes/kit/MainMenuRoute.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionSlideIn.h"

namespace {
constexpr float kReturnSlide = 0.25f;

MainMenuRoute::SceneFactory& factory()
{
    static MainMenuRoute::SceneFactory made;
    return made;
}
} // namespace

void MainMenuRoute::setSceneFactory(SceneFactory made)
{
    factory() = std::move(made);
}

bool MainMenuRoute::showMainMenu()
{
    engine::Scene* menu = factory() ? factory()() : nullptr;
    if (!menu) {
        engine::logWarning("MainMenuRoute: no main menu to go back to");
        return false;
    }
    engine::Director::getInstance()->replaceScene(engine::TransitionSlideInB::create(kReturnSlide, menu));
    return true;
}
