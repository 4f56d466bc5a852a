/*
 * Tells the first surface from later ones by a single flag: the first sizes the window and starts
 * the game, later ones only restore graphics. The application object and the flag are globals
 * shared by the calls.
 */
#include "jni/ApplicationLauncher.h"

#include "Classes/frontend/App.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"

#include <memory>

namespace {
std::unique_ptr<engine::Application> gApplication;
bool gViewCreated = false;
} // namespace

engine::Application* ApplicationLauncher::createApplication()
{
    return new App();
}

bool ApplicationLauncher::isStarted()
{
    return gApplication != nullptr;
}

void ApplicationLauncher::onSurfaceCreated(int width, int height)
{
    engine::Director* director = engine::Director::getInstance();
    if (!gViewCreated) {
        // Set before the application is made, so a failed creation is not tried again on a later
        // surface.
        gViewCreated = true;
        director->setWinSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
        gApplication.reset(createApplication());
        if (!gApplication) {
            engine::logError("ApplicationLauncher: no application object to start");
            return;
        }
        gApplication->run();
        return;
    }
    App::restoreGraphicsContext();
}
