#pragma once

#include "engine/platform/Application.h"

#include <string>

namespace desktop {

class ScreenRegistry;

// The application object for screens started by name: it launches the chosen screen at
// 60 frames per second and, going to the background, stops the frame loop and pauses the
// sound; coming back, it starts both again.
class HostApplication : public engine::Application {
public:
    HostApplication(const ScreenRegistry& registry, std::string screen);

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    const ScreenRegistry& mRegistry;
    std::string mScreen;
};

} // namespace desktop
