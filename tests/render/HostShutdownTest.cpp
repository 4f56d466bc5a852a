#include "desktop/HostApp.h"
#include "desktop/ScreenRegistry.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the program ends itself (the game's worker and the screens it holds) goes while the
// engine is whole: the running scene and the renderer are still there when the hooks run.
TEST(HostShutdownTest, ShutdownHooksRunInOrderBeforeTheEngineGoes)
{
    desktop::ScreenRegistry screens;
    screens.add("blank", "an empty scene", [] { return engine::Scene::create(); });
    std::vector<std::string> ran;
    screens.addShutdownHook([&ran] {
        engine::Director* director = engine::Director::getInstance();
        ran.push_back(std::string("first") + (director->getRunningScene() ? " scene" : "") +
                      (director->getRenderer() ? " renderer" : ""));
    });
    screens.addShutdownHook([&ran] { ran.push_back("second"); });

    desktop::HostOptions options;
    options.headless = true;
    options.frames = 2;
    options.start = "blank";
    desktop::HostApp app(options, screens);
    if (!app.start()) {
        app.shutdown();
        GTEST_SKIP() << "no GL context on this machine";
    }
    while (app.step()) {
    }
    EXPECT_TRUE(ran.empty());
    app.shutdown();
    EXPECT_EQ(ran, (std::vector<std::string>{"first scene renderer", "second"}));
    app.shutdown();
    EXPECT_EQ(ran.size(), 2u);
}

} // namespace
