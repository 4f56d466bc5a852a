#pragma once

// What the tests of obstacles, pick-ups, windmills and lifters share: the real run (with the
// run tests' stand-in cow and without a spawner), the items' pictures at their real sizes on
// the run's item atlas, the run's hooks for gifts, letters and shelters recorded, and a sound
// clock that never holds an effect back, so every sound played can be counted.

#include "Classes/level/Obstacle.h"
#include "tests/actors/PlayerTestRun.h"
#include "tests/run/RunTestSupport.h"

#include <string>
#include <vector>

namespace itemstest {

class ItemsRun : public runtest::TestRun {
public:
    ItemsRun() : runtest::TestRun(true) {}
    // A new run, entered and running on the director.
    static ItemsRun* start();

    using GameScene::mHasMagnet;
    using GameScene::mItemsBottomLayer;
    using GameScene::mItemsFirstLayer;
    using GameScene::mItemsTopLayer;
    using GameScene::mParticleLayer;
    using GameScene::mPlayerTopLayer;

    void tookGift() override { ++gifts; }
    void eatLetter(char letter) override { eaten += letter; }
    void missedLetter(char letter) override { missed += letter; }
    void shelterNearBy(Shelter* shelter) override;
    void clearCurrentShelter(Shelter* shelter) override;

    int gifts = 0;
    std::string eaten;
    std::string missed;
    std::vector<Shelter*> nearShelters;
    std::vector<Shelter*> clearedShelters;
};

class ItemsTest : public runtest::RunTest {
protected:
    void SetUp() override;
    void TearDown() override;

    ItemsRun* run() const { return mRun; }
    runtest::TestCow* cow() const { return mRun->cow(); }
    engine::Node* items() const { return mRun->getItemsLayer(); }

    // The world stands still: nothing scrolls, so positions stay where the test put them.
    void stopWorld() { mRun->mScrolling = false; }
    void frames(int count, float dt = 1.f / 60.f) { step(dt, count); }

    // Physics objects of a type among the children of the run's item layers.
    int liveOfType(int type) const;
    // How many times an effect ("coin.wav") was played.
    std::size_t plays(const std::string& effect);

    // Adds a freshly made object to the items layer and hands it back.
    template <class T> T* place(T* object)
    {
        if (object) items()->addChild(object);
        return object;
    }

private:
    ItemsRun* mRun = nullptr;
};

// The cow's own tests' run, with the real cow, and the item pictures on the run's item atlas.
class ItemsWithCowTest : public cowtest::CowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Node* items() { return run().getItemsLayer(); }
    template <class T> T* place(T* object)
    {
        if (object) items()->addChild(object);
        return object;
    }
};

// The item pictures at their real sizes, on the given atlas (the run's item batch texture).
void addItemFrames(engine::Texture2D* atlas);
void removeItemFrames();

// Sizes of the item pictures, as the art draws them.
constexpr float kBlockWidth = 106.f;
constexpr float kBlockHeight = 100.f;

} // namespace itemstest
