/*
 * Creates the shared object on first use, ties its end to process exit and passes raw reads and
 * writes of stored text straight to the activity's bridge.
 */
#include "Classes/progress/GameApi.h"

#include "Classes/bridge/ActivityBridge.h"
#include "Classes/online/WorkQueue.h"

#include <cstdlib>

namespace {
GameApi* gSharedGameApi = nullptr;
std::once_flag gSharedGameApiOnce;
} // namespace

GameApi* GameApi::sharedGameApi()
{
    std::call_once(gSharedGameApiOnce, [] {
        gSharedGameApi = new GameApi();
        std::atexit(&GameApi::destroySharedGameApi);
    });
    return gSharedGameApi;
}

void GameApi::destroySharedGameApi()
{
    GameApi* api = gSharedGameApi;
    // Cleared before the release, so that code run by the destruction gets null from
    // sharedGameApi() instead of an object being torn down; call_once makes no second one.
    gSharedGameApi = nullptr;
    if (api) api->release();
}

GameApi::GameApi() : mWorkQueue(std::make_unique<WorkQueue>([this](float dt) { requestCallback(dt); })) {}

// The worker ends before the pictures go: a download it was running may be writing into one.
GameApi::~GameApi()
{
    mWorkQueue->stop();
    clearAllMemoryStructs();
}

bool GameApi::getValueForKey(const std::string& key, std::string& value)
{
    return getValueForKeyJNI(key.c_str(), value);
}

void GameApi::setValueForKey(const std::string& key, const std::string& value)
{
    setValueForKeyJNI(key.c_str(), value.c_str());
}
