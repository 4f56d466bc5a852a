// Start-up: the application runs the splash, which after 1 s hands over to the flappy game
// without a transition; a restored graphics context is announced once, after the textures.
#include "tests/flappy/FlappyTestSupport.h"

#include "Classes/frontend/App.h"
#include "Classes/frontend/SplashScene.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/TransitionScene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace flappytest;

namespace {

class StartUp : public FlappyTest {
protected:
    // Searches only the direct children of the running scene and gives the first of type T. Null
    // means either no running scene or no such layer, which lets a test also show that a layer has
    // gone.
    template <class T> T* layerOfRunningScene()
    {
        engine::Scene* running = director().getRunningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
};

TEST_F(StartUp, TheSplashGivesWayToTheFlappyGameAfterOneSecond)
{
    App app;
    ASSERT_EQ(app.run(), 0);
    step(0.f);
    ASSERT_NE(layerOfRunningScene<SplashScene>(), nullptr);
    // The two advances stand on either side of the hand-over: 0.95 s is still the splash, 1.05 s
    // in total is past it.
    advance(0.95f);
    EXPECT_NE(layerOfRunningScene<SplashScene>(), nullptr) << "the splash left early";
    advance(0.1f);
    // A transition would itself be the running scene, so this cast has to fail.
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(director().getRunningScene()), nullptr);
    FlappyScene* game = layerOfRunningScene<FlappyScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->isStarted());
    EXPECT_EQ(layerOfRunningScene<SplashScene>(), nullptr);
}

TEST_F(StartUp, BackgroundStopsTheFrameLoopAndForegroundStartsIt)
{
    App app;
    ASSERT_EQ(app.run(), 0);
    // The loop has to be stopped first, or the second check would not show that the foreground
    // call starts it.
    app.enterBackground();
    EXPECT_FALSE(director().isAnimating());
    app.enterForeground();
    EXPECT_TRUE(director().isAnimating());
}

// The observer finds every texture already uploaded again when it hears the news.
TEST_F(StartUp, ALostContextIsAnnouncedOnceAfterTheTexturesAreBack)
{
    OpenFlappy* game = OpenFlappy::start();
    ASSERT_TRUE(game);
    std::vector<engine::Texture2D*> textures = engine::Texture2D::liveTextures();
    ASSERT_FALSE(textures.empty());
    // Ids are kept in the order of the textures, so before[i] belongs to textures[i] in the
    // observer.
    std::vector<engine::TextureId> before;
    for (engine::Texture2D* texture : textures)
        before.push_back(texture->getId());

    int heard = 0;
    int stillOld = 0;
    engine::NotificationCenter* centre = director().getNotificationCenter();
    // The address of heard is the observer's key; the same key removes it before the captured
    // locals go out of scope.
    centre->addObserver(
        &heard,
        [&](engine::Ref*) {
            ++heard;
            // Counts textures with their old id or id 0 at the moment of the news, which a check
            // after the restore could not tell apart from a late upload.
            for (std::size_t i = 0; i < textures.size(); ++i)
                if (textures[i]->getId() == before[i] || textures[i]->getId() == 0) ++stillOld;
        },
        engine::kEventComeToForeground);
    EXPECT_EQ(App::restoreGraphicsContext(), 0);
    centre->removeObserver(&heard, engine::kEventComeToForeground);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(stillOld, 0) << "textures were not yet uploaded again";
}

} // namespace
