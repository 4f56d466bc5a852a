// A whole flappy game on the generated pictures: the automatic player flies through column
// after column, then stops flapping; the cow dies, the score screen comes, retry starts again.
#include "desktop/game/AutoFlapper.h"
#include "tests/flappy/FlappyTestSupport.h"

#include "Classes/flappy/FlappyScoreScreen.h"
#include "engine/core/Director.h"

#include <gtest/gtest.h>

using namespace flappytest;

namespace {

class FlappyEndToEnd : public FlappyTest {};

TEST_F(FlappyEndToEnd, FliesThroughColumnsDiesAndRetries)
{
    srand48(7);
    OpenFlappy* game = OpenFlappy::start();
    ASSERT_TRUE(game && game->cow());
    autoflap::AutoFlapper player;
    tap(600.f, 240.f);
    // 40 s: the cow passes x 266 of about 35 columns.
    for (int i = 0; i < 40 * 60 && !game->cow()->isDead(); ++i) {
        player.play(*game, *game->cow());
        frames(1);
    }
    ASSERT_FALSE(game->cow()->isDead())
        << "died at " << game->mTotalDistance / 64.0 << " m after " << player.taps << " taps";
    const double flown = game->mTotalDistance;
    EXPECT_GT(flown, 10 * FlappyScene::kColumnSpacing) << "fewer than ten columns passed";

    player.flapping = false;
    for (int i = 0; i < 10 * 60 && !game->getScoreScreen(); ++i)
        frames(1);
    ASSERT_NE(game->getScoreScreen(), nullptr);
    EXPECT_EQ(game->getScoreScreen()->getFigures().distance, static_cast<int>(game->mTotalDistance / 64.0));

    game->menuRetryCallBack(nullptr);
    advance(1.5f);
    FlappyScene* fresh = nullptr;
    for (engine::Node* child : director().getRunningScene()->getChildren())
        if (auto* flappy = dynamic_cast<FlappyScene*>(child)) fresh = flappy;
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isStarted());
}

} // namespace
