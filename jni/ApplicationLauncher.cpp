#include "jni/ApplicationLauncher.h"

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/Application.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"

#include <memory>

namespace {
std::unique_ptr<engine::Application> gApplication;
bool gViewCreated = false;
} // namespace

// The seam for the front end: return its application object here ("return new App();").
engine::Application* ApplicationLauncher::createApplication()
{
    return nullptr;
}

bool ApplicationLauncher::isStarted()
{
    return gApplication != nullptr;
}

void ApplicationLauncher::onSurfaceCreated(int width, int height)
{
    engine::Director* director = engine::Director::getInstance();
    if (!gViewCreated) {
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
    int failures = engine::ShaderCache::getInstance()->reloadAllPrograms();
    failures += engine::TextureCache::getInstance()->reloadAllTextures();
    director->getNotificationCenter()->postNotification(engine::kEventComeToForeground);
    if (failures)
        engine::logWarning("ApplicationLauncher: graphics context restored with %d failures", failures);
}
