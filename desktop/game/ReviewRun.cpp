/*
 * Builds a run that plays itself: createPlayer supplies the cow that cannot die, and each frame
 * the automatic player acts before the base update, so its moves count in that same frame.
 */
#include "desktop/game/ReviewRun.h"

#include "Classes/run/GameScene.h"
#include "desktop/game/AutoRunner.h"

namespace desktop {

namespace {

class ReviewRun : public GameScene {
public:
    ReviewRun() : GameScene(false, 0) {}
    static engine::Scene* scene()
    {
        auto* run = new ReviewRun();
        if (!run->init()) {
            delete run;
            return nullptr;
        }
        run->autorelease();
        return sceneWithRun(run);
    }
    void update(float dt) override
    {
        if (mPlayer) mAutoPlayer.play(*this);
        GameScene::update(dt);
    }
    // The cast is unchecked, so createPlayer must keep returning a cow that derives from Player.
    Player* cow() const { return static_cast<Player*>(mPlayer); }

protected:
    RunCow* createPlayer() override
    {
        auto* cow = new autorun::InvulnerableCow(this, mGameSpeed);
        if (!cow->init(266.f, 75.f)) {
            delete cow;
            return nullptr;
        }
        cow->autorelease();
        return cow;
    }

private:
    autorun::AutoPlayer<ReviewRun> mAutoPlayer;
};

} // namespace

engine::Scene* makeReviewRun()
{
    return ReviewRun::scene();
}

} // namespace desktop
