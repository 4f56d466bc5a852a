// The end of a flappy game: the score from the distance and the coins, the stored figures it
// changes (and those it leaves alone), the flappy high score kept only when beaten, the
// save-me offered once (and the store when none is left), and the score screen's retry and back.
#include "tests/flappy/FlappyTestSupport.h"

#include "Classes/flappy/FlappyScoreScreen.h"
#include "Classes/kit/GameDialog.h"
#include "Classes/kit/GameScore.h"
#include "Classes/kit/MainMenuRoute.h"
#include "Classes/progress/GameApi.h"
#include "Classes/run/RunScreens.h"
#include "engine/core/Director.h"
#include "engine/core/KeyCode.h"
#include "engine/scene/Menu.h"
#include "engine/scene/TransitionScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace flappytest;

namespace {

// The cow's fall (about 1 s), then the save-me offer's drop, wait and leave (3.5 s).
constexpr float kDeathAnimation = 1.5f;
constexpr float kDeathAndOffer = kDeathAnimation + 4.f;

class FlappyScore : public FlappyTest {
protected:
    void TearDown() override
    {
        RunScreens::setStoreOpener(nullptr);
        RunScreens::setShopOpener(nullptr);
        FlappyTest::TearDown();
    }

    // A game that flew `metres` with `coins` taken, has died and let the save-me offer go by.
    OpenFlappy* deadGameAfter(int metres, int coins)
    {
        OpenFlappy* game = OpenFlappy::start();
        if (!game || !game->cow()) return nullptr;
        tap(600.f, 240.f);
        game->mTotalDistance = metres * 64.0 + 10.0;
        if (game->mCoinsScore) game->mCoinsScore->setTargetValue(static_cast<float>(coins));
        game->cow()->die(eDeathByCrash);
        advance(kDeathAndOffer);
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
    EXPECT_FALSE(game->hudShown()) << "the HUD shows under the offer";
    game->menuSaveMeCallBack(nullptr);
    EXPECT_EQ(GameApi::sharedGameApi()->getItemCount(eItemSaveMe), 1);
    EXPECT_FALSE(game->mGameOver);
    advance(2.f);
    EXPECT_TRUE(game->hudShown()) << "the HUD stayed hidden after the revival";
    EXPECT_FALSE(game->cow()->isFlying());
    EXPECT_NEAR(game->cow()->getY(), game->mRealH / 2.f, 200.f);

    game->cow()->die(eDeathByCrash);
    advance(kDeathAnimation);
    EXPECT_TRUE(game->mRunFinished) << "a second offer was made";
    EXPECT_EQ(GameApi::sharedGameApi()->getItemCount(eItemSaveMe), 1);
}

// Out of save-me items the offer still comes: pressing it asks to buy more, and a yes opens the
// coin store over the game. When the store closes, a save-me bought there revives the cow;
// without one, or after a no, the offer goes by and the game closes.
TEST_F(FlappyScore, OutOfSaveMeThePressOffersTheStoreOverTheGame)
{
    const struct {
        bool accept;
        int bought;
        bool revived;
    } cases[] = {{true, 1, true}, {true, 0, false}, {false, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "accept " << c.accept << ", bought " << c.bought);
        GameApi* api = GameApi::sharedGameApi();
        api->setItemCount(eItemSaveMe, 0);
        std::vector<VirtualGoodItem> opened;
        RunScreens::setStoreOpener([this, &opened](VirtualGoodItem item, engine::Scene*) {
            opened.push_back(item);
            director().pushScene(engine::Scene::create());
        });
        OpenFlappy* game = OpenFlappy::start();
        ASSERT_TRUE(game && game->cow());
        engine::Scene* gameScene = director().getRunningScene();
        tap(600.f, 240.f);
        game->cow()->die(eDeathByCrash);
        advance(kDeathAnimation + 0.6f);
        ASSERT_FALSE(game->mRunFinished) << "no offer with none in stock";

        game->menuSaveMeCallBack(game);
        ASSERT_NE(GameDialog::sGameDialog, nullptr);
        advance(5.f);
        EXPECT_FALSE(game->mRunFinished) << "the offer went on under the question";
        if (c.accept) {
            GameDialog::sGameDialog->menuYesCallBack(nullptr);
            advance(0.5f);
            EXPECT_EQ(opened, std::vector<VirtualGoodItem>{eItemSaveMe});
            EXPECT_NE(director().getRunningScene(), gameScene) << "the store is not over the game";
            api->setItemCount(eItemSaveMe, c.bought);
            director().popScene();
            advance(0.1f);
            EXPECT_EQ(director().getRunningScene(), gameScene);
        } else {
            GameDialog::sGameDialog->menuNoCallBack(nullptr);
            advance(0.5f);
            EXPECT_TRUE(opened.empty());
        }
        EXPECT_EQ(api->getItemCount(eItemSaveMe), 0);
        EXPECT_EQ(game->mGameOver, !c.revived);
        EXPECT_EQ(game->hudShown(), c.revived);
        if (!c.revived) {
            advance(4.f);
            EXPECT_TRUE(game->mRunFinished) << "the offer never went by";
            EXPECT_NE(game->getScoreScreen(), nullptr);
        }
        RunScreens::setStoreOpener(nullptr);
    }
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

namespace {

// The coin-pack shop opens over the score screen at once, before its buttons have faded in;
// back from it, the score screen finishes coming in while the finished game stays still.
TEST_F(FlappyScore, BackFromTheShopTheScoreScreenGoesOnAndTheGameStaysOver)
{
    RunScreens::setShopOpener([this](engine::Scene*) { director().pushScene(engine::Scene::create()); });
    OpenFlappy* game = deadGameAfter(10, 0);
    ASSERT_TRUE(game && game->getScoreScreen());
    engine::Scene* gameScene = director().getRunningScene();
    game->menuMoreCoinsCallBack(game);
    advance(0.1f);
    ASSERT_NE(director().getRunningScene(), gameScene) << "no shop over the game";
    director().popScene();
    advance(FlappyScoreScreen::kMenuDelay + FlappyScoreScreen::kMenuFadeTime + 0.5f);
    ASSERT_EQ(director().getRunningScene(), gameScene);
    auto* buttons = dynamic_cast<engine::Menu*>(game->getScoreScreen()->getButtons());
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->getOpacity(), 255) << "the score screen stayed paused";
    EXPECT_TRUE(game->mRunFinished);
    EXPECT_FALSE(game->mScrolling);
}

} // namespace
