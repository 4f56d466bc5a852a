/*
 * Holds the process-wide choice of activity behind one mutex: an installed activity wins,
 * otherwise a default is built on first need and kept for later calls.
 */
#include "desktop/activity/Activity.h"

#include "desktop/activity/DesktopActivity.h"
#include "engine/platform/FileUtils.h"

#include <memory>
#include <mutex>

namespace {
std::mutex gMutex;
Activity* gCurrent = nullptr;
std::unique_ptr<DesktopActivity> gDefault;
std::function<void(DesktopActivity&)> gDefaultSetup;
} // namespace

Activity* Activity::current()
{
    std::lock_guard<std::mutex> lock(gMutex);
    if (gCurrent) return gCurrent;
    if (!gDefault) {
        gDefault = std::make_unique<DesktopActivity>(engine::FileUtils::getInstance().getWritablePath());
        // Runs with gMutex held, and std::mutex is not recursive, so a setup that called current()
        // would block itself.
        if (gDefaultSetup) gDefaultSetup(*gDefault);
    }
    return gDefault.get();
}

void Activity::setDefaultActivitySetup(std::function<void(DesktopActivity&)> setup)
{
    std::lock_guard<std::mutex> lock(gMutex);
    gDefaultSetup = std::move(setup);
}

void Activity::setCurrent(Activity* activity)
{
    std::lock_guard<std::mutex> lock(gMutex);
    gCurrent = activity;
}
