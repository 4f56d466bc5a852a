/*
 * Puts a real run on the director and plays an item pattern through it with scripted presses. A
 * run goes into a scene and gets one frame of no length before the caller sees it. After that the
 * items layer's scroll is the clock: its position says how far the cow is into the pattern and
 * which presses are due. The fixture swaps the file search paths around each test.
 */
#include "tests/run/SpawnerTestRun.h"

#include "Classes/actors/Coin.h"
#include "Classes/level/ItemSequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstdio>

namespace spawntest {

// ---------------------------------------------------------------- OpenRun

OpenRun::OpenRun(const RunOptions& options)
    : GameScene(options.tutorial, options.tutorialStep), spawning(options.spawner), mOptions(options)
{}

OpenRun* OpenRun::start(const RunOptions& options)
{
    auto* run = new OpenRun(options);
    if (!run->init()) {
        delete run;
        return nullptr;
    }
    // Until init succeeds nothing else owns the run, so a failure deletes it directly; from here
    // on the pool does.
    run->autorelease();
    engine::Scene* scene = sceneWithRun(run);
    if (!scene) return nullptr;
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    // Opened after the run was autoreleased, so closing this pool drops what the first frame
    // leaves behind but not the run being returned.
    engine::ScopedAutoreleasePool framePool;
    director->mainLoop(0.f);
    return run;
}

float OpenRun::getGameDifficulty()
{
    // Zero is a real difficulty; only a negative value falls back to the run's own curve.
    return difficulty < 0.f ? GameScene::getGameDifficulty() : difficulty;
}

RunCow* OpenRun::createPlayer()
{
    return Player::create(this, mGameSpeed, 266.f, 75.f);
}

void OpenRun::addEnemy()
{
    if (mOptions.farmer) GameScene::addEnemy();
}

void OpenRun::updateDynamicItem(float dx)
{
    if (spawning) GameScene::updateDynamicItem(dx);
}

// ---------------------------------------------------------------- moves

std::string describe(const std::vector<CowMove>& moves)
{
    std::string text;
    char part[64];
    for (const CowMove& move : moves) {
        // Indexed by the control's value, so the order must match CowControl. A press at 120 and a
        // release at 400 read "up+@120 up-@400".
        const char* names[] = {"up+", "up-", "down+", "down-"};
        std::snprintf(part, sizeof part, "%s%s@%.0f", text.empty() ? "" : " ", names[move.control], move.at);
        text += part;
    }
    return text.empty() ? "(no presses)" : text;
}

// ---------------------------------------------------------------- fixture

void GeneratedAssetsTest::SetUp()
{
    HeadlessTest::SetUp();
#ifdef HOPLARK_GAME_TEST_ASSETS
    if (!engine::FileUtils::getInstance().isFileExist(std::string(HOPLARK_GAME_TEST_ASSETS) +
                                                      "/TexturesItems.plist"))
        GTEST_SKIP() << "the generated assets are not built";
    mSearchPaths = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().setSearchPaths({HOPLARK_GAME_TEST_ASSETS});
#else
    GTEST_SKIP() << "this build generates no assets";
#endif
}

void GeneratedAssetsTest::TearDown()
{
    HeadlessTest::TearDown();
    // Empty when SetUp skipped before saving the paths; they were not changed then, so they stay.
    if (!mSearchPaths.empty()) engine::FileUtils::getInstance().setSearchPaths(mSearchPaths);
    mSearchPaths.clear();
}

CourseResult GeneratedAssetsTest::playCourse(ItemSequence& pattern, const std::vector<CowMove>& moves)
{
    CourseResult result;
    OpenRun* run = OpenRun::start(RunOptions());
    if (!run || !run->cow()) return result;
    Player* cow = run->cow();

    constexpr float kCowX = 266.f;
    const float patternX = kCowX + 700.f;
    engine::Node* items = run->getItemsLayer();
    // Remembered so that only coins the pattern adds are counted.
    const std::vector<engine::Node*> before(items->getChildren());
    pattern.draw(run, items, patternX, 117.f);
    std::vector<Coin*> coins;
    for (engine::Node* child : items->getChildren()) {
        if (std::find(before.begin(), before.end(), child) != before.end()) continue;
        if (auto* coin = dynamic_cast<Coin*>(child)) {
            // Keeps a coin readable after the run drops it from the layer; released after
            // counting.
            coin->retain();
            coins.push_back(coin);
        }
    }
    result.coinsPlaced = static_cast<int>(coins.size());

    const float width = pattern.getWidth();
    std::size_t next = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        // With the layer at 0 this is 266 - 966 = -700; scrolled to -820 it is 120.
        const float at = kCowX - (patternX + items->getPositionX());
        // Moves must be sorted by position, since a later one in front holds back those behind it.
        // Several due in one frame all go out.
        while (next < moves.size() && moves[next].at <= at) {
            switch (moves[next].control) {
            case eUpPressed:
                run->menuUpPressed(nullptr);
                break;
            case eUpReleased:
                run->menuUpReleased(nullptr);
                break;
            case eDownPressed:
                run->menuDownPressed(nullptr);
                break;
            case eDownReleased:
                run->menuDownReleased(nullptr);
                break;
            }
            ++next;
        }
        frames(1);
        result.highestCowY = std::max(result.highestCowY, cow->getY());
        if (cow->isDead()) {
            result.diedAt = at;
            break;
        }
        const bool onGround = cow->getJumpCount() == 0 && !cow->isFreeFalling();
        // A pattern 800 wide ends past 950 once the cow stands, or past 2300 even in the air.
        // Running out of frames leaves survived false.
        if ((at > width + 150.f && onGround) || at > width + 1500.f) {
            result.survived = true;
            break;
        }
    }
    for (Coin* coin : coins) {
        result.coinsTaken += coin->isCollected() ? 1 : 0;
        coin->release();
    }
    return result;
}

} // namespace spawntest
