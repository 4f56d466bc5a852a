/*
 * Puts a new flappy game on the director, builds a column at a chosen place and distance on
 * request, and gives each test a recording activity, created after the shared assets and kept
 * until their teardown is done.
 */
#include "tests/flappy/FlappyTestSupport.h"

#include "Classes/progress/GameApi.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"

namespace flappytest {

OpenFlappy* OpenFlappy::start()
{
    auto* game = new OpenFlappy();
    if (!game->init()) {
        delete game;
        return nullptr;
    }
    game->autorelease();
    engine::Scene* scene = sceneWithRun(game);
    if (!scene) return nullptr;
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    // A pass of zero seconds lets the director take up the scene before the caller goes on, with
    // no game time gone.
    engine::ScopedAutoreleasePool framePool;
    engine::Director::getInstance()->mainLoop(0.f);
    return game;
}

void OpenFlappy::buildColumnAt(float x, int metres)
{
    // One spawn step reads these three values, so they are set before it runs.
    mRunDistance = metres;
    mSpawnX = x;
    mNextSpecialX = x;
    updateDynamicItem(0.f);
}

void FlappyTest::SetUp()
{
    GeneratedAssetsTest::SetUp();
    if (IsSkipped()) return;
    mActivity = std::make_unique<RecordingActivity>();
    // No save-me in stock: a death closes the game at once unless a test stocks one.
    GameApi::sharedGameApi()->setItemCount(eItemSaveMe, 0);
}

void FlappyTest::TearDown()
{
    GeneratedAssetsTest::TearDown();
    mActivity.reset();
}

} // namespace flappytest
