// The end of a flappy game: the score from the distance and the coins, the stored figures it
// changes (and those it leaves alone), the flappy high score kept only when beaten, the
// save-me offered once, and the score screen's retry and back.
#include "tests/flappy/FlappyTestSupport.h"

#include "Classes/flappy/FlappyScoreScreen.h"
#include "Classes/kit/GameScore.h"
#include "Classes/kit/MainMenuRoute.h"
#include "Classes/progress/GameApi.h"
#include "engine/core/Director.h"
#include "engine/core/KeyCode.h"
#include "engine/scene/TransitionScene.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace flappytest;

namespace {

class FlappyScore : public FlappyTest {
protected:
    // A game that flew `metres` with `coins` taken and has just died.
    OpenFlappy* deadGameAfter(int metres, int coins)
    {
        OpenFlappy* game = OpenFlappy::start();
        if (!game || !game->cow()) return nullptr;
        tap(600.f, 240.f);
        game->mTotalDistance = metres * 64.0 + 10.0;
        if (game->mCoinsScore) game->mCoinsScore->setTargetValue(static_cast<float>(coins));
        game->cow()->die(eDeathByCrash);
        advance(2.f);
        return game;
    }
};

TEST_F(FlappyScore, ScoreIsDistancePlusCoinBonusAndOnlyDistancesAreStored)
{
    GameApi* api = GameApi::sharedGameApi();
    api->setCoinsBalance(500);
    api->setGamesPlayed(7);
    api->setLongestDistance(100);
    api->setTotalDistance(1000);
    api->setItemCount(eItemCoinsBonusUpgrade, 2);

    OpenFlappy* game = deadGameAfter(120, 5);
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->mRunFinished);
    EXPECT_EQ(game->mRunDistance, 120);
    EXPECT_EQ(game->mBonus, 15);
    EXPECT_EQ(game->mTotalScore, 135);
    EXPECT_EQ(api->getLongestDistance(), 120);
    EXPECT_EQ(api->getTotalDistance(), 1120);
    EXPECT_EQ(api->getCoinsBalance(), 500);
    EXPECT_EQ(api->getGamesPlayed(), 7);
    ASSERT_NE(game->getScoreScreen(), nullptr);
    EXPECT_EQ(game->getScoreScreen()->getFigures().totalScore, 135);

    // The statistics are stored once, however often the end is reached.
    game->updateGameStats();
    EXPECT_EQ(api->getTotalDistance(), 1120);
}

TEST_F(FlappyScore, HighScoreIsStoredOnlyWhenBeaten)
{
    const struct {
        long stored;
        int metres;
        long expected;
        bool badge;
    } cases[] = {{100, 50, 100, false}, {100, 100, 100, false}, {100, 150, 150, true}, {0, 3, 3, true}};
    for (const auto& c : cases) {
        GameApi::sharedGameApi()->setHighScoreFlappy(c.stored);
        GameApi::sharedGameApi()->setHighScore(42);
        OpenFlappy* game = deadGameAfter(c.metres, 0);
        ASSERT_TRUE(game && game->getScoreScreen());
        EXPECT_EQ(GameApi::sharedGameApi()->getHighScoreFlappy(), c.expected)
            << c.stored << " vs " << c.metres;
        EXPECT_EQ(GameApi::sharedGameApi()->getHighScore(), 42) << "the runner's high score changed";
        EXPECT_EQ(game->getScoreScreen()->getFigures().newHighScore, c.badge);
        EXPECT_EQ(game->getScoreScreen()->getHighScoreBadge() != nullptr, c.badge);
    }
}

// Without a main menu in the program, back starts a new game as retry does.
TEST_F(FlappyScore, RetryStartsANewGameAndBackDoesWithoutAMainMenu)
{
    MainMenuRoute::setSceneFactory(nullptr);
    OpenFlappy* game = deadGameAfter(10, 0);
    ASSERT_TRUE(game && game->getScoreScreen());
    EXPECT_TRUE(game->mBackKeyExits);
    pressBack();
    EXPECT_EQ(game->scoreScreenExits, 1);
    step(0.f);
    EXPECT_NE(dynamic_cast<engine::TransitionScene*>(director().getRunningScene()), nullptr)
        << "a retry fades into the new game";
    advance(1.5f);
    engine::Scene* running = director().getRunningScene();
    ASSERT_TRUE(running);
    FlappyScene* fresh = nullptr;
    for (engine::Node* child : running->getChildren())
        if (auto* flappy = dynamic_cast<FlappyScene*>(child)) fresh = flappy;
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isStarted());
    EXPECT_EQ(fresh->getScoreScreen(), nullptr);
}

// With a save-me in stock the offer comes once: taken, it spends one, the cow flies back to
// mid-screen, the blocks break, and the game goes on; the second death closes the game.
TEST_F(FlappyScore, SaveMeIsOfferedOncePerGame)
{
    GameApi::sharedGameApi()->setItemCount(eItemSaveMe, 2);
    OpenFlappy* game = OpenFlappy::start();
    ASSERT_TRUE(game && game->cow());
    tap(600.f, 240.f);
    game->cow()->die(eDeathByCrash);
    advance(2.f);
    ASSERT_TRUE(game->mGameOver);
    EXPECT_FALSE(game->mRunFinished) << "the offer holds the game open";
    EXPECT_FALSE(game->getDistanceCounter()->isVisible()) << "the HUD shows under the offer";
    game->menuSaveMeCallBack(nullptr);
    EXPECT_EQ(GameApi::sharedGameApi()->getItemCount(eItemSaveMe), 1);
    EXPECT_FALSE(game->mGameOver);
    advance(2.f);
    EXPECT_TRUE(game->getDistanceCounter()->isVisible()) << "the HUD stayed hidden after the revival";
    EXPECT_FALSE(game->cow()->isFlying());
    EXPECT_NEAR(game->cow()->getY(), game->mRealH / 2.f, 200.f);

    game->cow()->die(eDeathByCrash);
    advance(2.f);
    EXPECT_TRUE(game->mRunFinished) << "a second offer was made";
    EXPECT_EQ(GameApi::sharedGameApi()->getItemCount(eItemSaveMe), 1);
}

TEST_F(FlappyScore, WithoutSaveMeTheOfferIsNotMadeAndTheOfferExpires)
{
    GameApi::sharedGameApi()->setItemCount(eItemSaveMe, 0);
    OpenFlappy* game = deadGameAfter(5, 0);
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->mRunFinished);

    GameApi::sharedGameApi()->setItemCount(eItemSaveMe, 1);
    OpenFlappy* offered = OpenFlappy::start();
    ASSERT_TRUE(offered && offered->cow());
    tap(600.f, 240.f);
    offered->cow()->die(eDeathByCrash);
    advance(2.f);
    EXPECT_FALSE(offered->mRunFinished);
    advance(3.f);
    EXPECT_TRUE(offered->mRunFinished) << "the offer never expired";
    EXPECT_EQ(GameApi::sharedGameApi()->getItemCount(eItemSaveMe), 1);
}

} // namespace

namespace {

TEST_F(FlappyScore, BackLeadsToTheMainMenu)
{
    OpenFlappy* game = deadGameAfter(10, 0);
    ASSERT_TRUE(game && game->getScoreScreen());
    engine::Scene* menu = nullptr;
    MainMenuRoute::setSceneFactory([&menu] { return menu = engine::Scene::create(); });
    pressBack();
    EXPECT_EQ(game->scoreScreenExits, 1);
    MainMenuRoute::setSceneFactory(nullptr);
    ASSERT_NE(menu, nullptr) << "no main menu was asked for";
    advance(1.f);
    EXPECT_EQ(director().getRunningScene(), menu);
}

} // namespace
