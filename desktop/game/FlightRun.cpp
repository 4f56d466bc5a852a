#include "desktop/game/FlightRun.h"

#include "Classes/actors/Player.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/progress/GameApi.h"
#include "Classes/run/GameScene.h"

namespace desktop {

namespace {

class FlightRun : public GameScene {
public:
    FlightRun() : GameScene(false, 0) {}
    static engine::Scene* scene()
    {
        auto* run = new FlightRun();
        if (!run->init()) {
            delete run;
            return nullptr;
        }
        run->autorelease();
        return sceneWithRun(run);
    }
    // On the first frame the cow is on the stage: it flies as long as a save-me makes it.
    void update(float dt) override
    {
        Player* player = cow();
        if (!mTookOff && player) {
            mTookOff = true;
            SoundPlayer::sharedSoundPlayer()->playEffect("fly.wav", 0.2f);
            const float wings = static_cast<float>(GameApi::sharedGameApi()->getItemCount(eItemWingsUpgrade));
            player->fly(10.f + wings / 10.f * 15.f);
        }
        GameScene::update(dt);
    }

private:
    bool mTookOff = false;
};

} // namespace

engine::Scene* makeFlightRun()
{
    return FlightRun::scene();
}

} // namespace desktop
