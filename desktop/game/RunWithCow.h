#pragma once

// A real run scene whose cow is of a kind the caller chooses (the invulnerable cow of the
// whole-run benchmarks, the cow with its state open to the tests), entered on the director.
#include "Classes/run/GameScene.h"
#include "desktop/game/AutoRunner.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

namespace autorun {

// `Run` is the class deriving from this one: start() makes one of it.
template <class Run, class Cow = InvulnerableCow> class RunWithCow : public GameScene {
public:
    RunWithCow() : GameScene(false, 0) {}

    // A new run on the director, its first frame (of no time) played; null when it cannot be built.
    static Run* start()
    {
        auto* run = new Run();
        if (!run->init()) {
            delete run;
            return nullptr;
        }
        run->autorelease();
        engine::Director::getInstance()->runWithScene(sceneWithRun(run));
        engine::ScopedAutoreleasePool framePool;
        engine::Director::getInstance()->mainLoop(0.f);
        return run;
    }

    Cow* cow() const { return static_cast<Cow*>(mPlayer); }
    int bodies() const { return mWorld->GetBodyCount(); }

protected:
    RunCow* createPlayer() override
    {
        auto* cow = new Cow(this, mGameSpeed);
        if (!cow->init(266.f, 75.f)) {
            delete cow;
            return nullptr;
        }
        cow->autorelease();
        return cow;
    }
};

} // namespace autorun
