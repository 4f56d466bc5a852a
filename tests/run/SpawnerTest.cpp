// The spawner's generators on a real run, driven one step at a time with a seeded generator:
// what a step places, how often, how high, and when the special items, shelters, letters and
// flying pictures come.
#include "Classes/actors/AnimalKinds.h"
#include "Classes/actors/Coin.h"
#include "Classes/actors/Gift.h"
#include "Classes/actors/Letter.h"
#include "Classes/level/ObstacleKinds.h"
#include "Classes/level/Windmill.h"
#include "Classes/progress/GameApi.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "tests/progress/RecordingActivity.h"
#include "tests/run/SpawnerTestRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

using namespace spawntest;

namespace {

// Length of one metre in the units of mTotalDistance: setMetres(150) stores 9600.
constexpr float kMetre = 64.f;
// Parking place for the lane a step must not reach. It is written again at the start of each lane
// step, so a push given to the parked lane does not add up from step to step.
constexpr float kFar = 1e8f;

// What one step put into the items layer, bottom to top for a column.
struct Step {
    std::vector<PhysicsObject*> objects; // retained until the step is cleared
    // Height of the step's column in blocks. Whatever is not a Coin counts, so a gift or a cage on
    // top is a block too, and coins from the other lane do not disturb the number.
    int column() const
    {
        int n = 0;
        for (PhysicsObject* o : objects)
            n += dynamic_cast<Coin*>(o) ? 0 : 1;
        return n;
    }
    // Counts by dynamic_cast, so objects of classes derived from T are included.
    template <class T> int count() const
    {
        int n = 0;
        for (PhysicsObject* o : objects)
            n += dynamic_cast<T*>(o) ? 1 : 0;
        return n;
    }
    // The lowest T of the step, because collect sorts by height; null when the step has none.
    template <class T> T* first() const
    {
        for (PhysicsObject* o : objects)
            if (auto* t = dynamic_cast<T*>(o)) return t;
        return nullptr;
    }
};

// Holds one run that stands still and makes it generate on demand. A step helper moves the spawn
// front onto a lane's next position and calls the generator through collect, which finds the new
// objects by comparing the items layer before and after. The test then checks the objects and how
// far the lane moved, and hands the step to clear, so that the next step starts without them.
class SpawnerTest : public GeneratedAssetsTest {
protected:
    void SetUp() override
    {
        GeneratedAssetsTest::SetUp();
        // A skip raised in the base SetUp only leaves that function, so this one has to stop by
        // itself before it starts a run.
        if (IsSkipped()) return;
        // Made before the run starts and reset only after the base TearDown, so it is there during
        // both.
        mActivity = std::make_unique<RecordingActivity>();
        mRun = OpenRun::start(RunOptions());
        ASSERT_NE(mRun, nullptr);
        mRun->mScrolling = false; // the world stands still; the steps are made by hand
    }
    void TearDown() override
    {
        // The fixture holds a plain pointer and releases nothing; it is dropped before the base
        // class takes its side down.
        mRun = nullptr;
        GeneratedAssetsTest::TearDown();
        mActivity.reset();
    }

    OpenRun& run() { return *mRun; }

    // Runs `generate` and collects what it added to the items layer.
    template <class F> Step collect(F generate)
    {
        // Only direct children of the items layer are looked at. An animal put into the bottom
        // layer, for example, does not show up in a step.
        engine::Node* items = mRun->getItemsLayer();
        // This must be a copy: generate adds children to the very list being compared.
        const std::vector<engine::Node*> before(items->getChildren());
        generate();
        Step step;
        for (engine::Node* child : items->getChildren()) {
            if (std::find(before.begin(), before.end(), child) != before.end()) continue;
            if (auto* object = dynamic_cast<PhysicsObject*>(child)) {
                // Keeps the pointer valid for the test even if the run lets the object go before
                // clear. Each retain here is paired with the release in clear, so a collected step
                // has to be cleared.
                object->retain();
                step.objects.push_back(object);
            }
        }
        // Bottom to top, then left to right.
        std::stable_sort(step.objects.begin(), step.objects.end(), [](PhysicsObject* a, PhysicsObject* b) {
            // Only the height is compared. Objects at equal height stay in the order of the
            // layer's children, because the sort is stable.
            return a->getPositionY() < b->getPositionY();
        });
        return step;
    }

    // One step of the obstacle lane alone.
    Step columnStep()
    {
        // With the coin lane out of reach and the front exactly on the column lane, one call of
        // addRegularItem deals with one column place, whether or not it puts a column there.
        mRun->mNextCoinX = kFar;
        mRun->mSpawnX = mRun->mNextColumnX;
        return collect([this] { mRun->addRegularItem(); });
    }
    // One step of the coin lane alone.
    Step coinStep()
    {
        // The column lane stays parked after the step. A test that goes on to columnStep must
        // first put mNextColumnX back, or its columns start at kFar.
        mRun->mNextColumnX = kFar;
        mRun->mSpawnX = mRun->mNextCoinX;
        return collect([this] { mRun->addRegularItem(); });
    }
    Step specialStep()
    {
        // Moves the front only. Flags such as mSpecialDue and mLetterDue are left as the test set
        // them, so a test that needs one sets it before the call.
        mRun->mSpawnX = mRun->mNextSpecialX;
        return collect([this] { mRun->addSpecialItem(); });
    }

    // Takes a step's objects out of the world (as scrolling away would).
    void clear(Step& step)
    {
        for (PhysicsObject* object : step.objects) {
            // The reference taken in collect keeps the object alive through destroy; releasing
            // first could leave destroy working on a deleted object.
            object->destroy(true);
            object->release();
        }
        step.objects.clear();
    }
    // Changes only the distance the generators read. Nothing scrolls, and the lanes keep their
    // positions.
    void setMetres(float metres) { mRun->mTotalDistance = metres * kMetre; }

    std::unique_ptr<RecordingActivity> mActivity;
    OpenRun* mRun = nullptr;
};

// ---------------------------------------------------------------- obstacle columns

TEST_F(SpawnerTest, ColumnsComeAsOftenAsTheirChanceAndStayWithinTheirHeights)
{
    struct Case {
        float difficulty;
        bool farmerNear;
        float chance;
        int lowest;
        int highest;   // below 1 + (d + 0.2) x 10, the most a draw can give
        int maxChange; // int(2 d + 1), at least 2 with the farmer near
    };
    // Worked example for difficulty 0.5: a draw stays below 1 + 0.7 x 10 = 8, so 7 blocks are the
    // most, and the allowed change is int(2 x 0.5 + 1) = 2. A near farmer brings the chance to 0.6
    // of its value, 0.25 to 0.15 and 0.5 to 0.3.
    const Case cases[] = {
        {0.f, false, 0.25f, 1, 2, 1}, {0.2f, false, 0.25f, 1, 4, 1}, {0.5f, false, 0.5f, 1, 7, 2},
        {1.f, false, 0.5f, 1, 12, 3}, {0.f, true, 0.15f, 2, 2, 2},   {1.f, true, 0.3f, 1, 12, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty) + (c.farmerNear ? ", farmer near" : ""));
        // Seeding inside the loop makes a case's draws independent of how many the cases before it
        // used.
        srand48(77);
        run().difficulty = c.difficulty;
        run().mEnemyNear = c.farmerNear;
        // Has to agree with `last`, which also starts at 0, or the first column would be measured
        // against the wrong neighbour.
        run().mLastColumnHeight = 0;
        constexpr int kSteps = 2000;
        int columns = 0;
        int last = 0;
        for (int i = 0; i < kSteps; ++i) {
            const float x = run().mNextColumnX;
            Step step = columnStep();
            const int n = step.column();
            // Also holds for an empty step: the height goes back to 0, and the next column is
            // measured from the ground.
            EXPECT_EQ(run().mLastColumnHeight, n);
            if (n > 0) {
                ++columns;
                EXPECT_GE(n, c.lowest);
                EXPECT_LE(n, c.highest);
                // A change larger than allowed is cut to one block up or down.
                EXPECT_TRUE(std::abs(n - last) <= c.maxChange || std::abs(n - last) == 1)
                    << "from " << last << " to " << n;
                // Stones at the bottom, then crates and boxes, then hay; the top may differ.
                int rank = 0;
                // The top block is left out, since a gift, cage or trampoline may stand there.
                for (int j = 0; j + 1 < n; ++j) {
                    PhysicsObject* o = step.objects[static_cast<std::size_t>(j)];
                    // Rank of a block's material: 0 for stone, 2 for hay, 1 for anything else.
                    // Going up, the rank may stay or rise but not fall, so a stone above a crate
                    // fails.
                    const int r = dynamic_cast<Stone*>(o) ? 0 : dynamic_cast<Hay*>(o) ? 2 : 1;
                    EXPECT_GE(r, rank);
                    rank = r;
                    // Blocks are 95 apart: the lowest is expected at 127, the next at 222, the
                    // third at 317. This relies on the step being sorted by height.
                    EXPECT_FLOAT_EQ(o->getPositionY(), 117.f + 95.f * static_cast<float>(j) + 10.f);
                }
            }
            // The lane moves on by 140 even when no column was placed. Only a column that is a
            // single trampoline gets the wider 190.
            EXPECT_FLOAT_EQ(run().mNextColumnX - x, n == 1 && step.count<Jumper>() == 1 ? 190.f : 140.f);
            last = n;
            clear(step);
        }
        // With 2000 steps and a chance of 0.5 the standard deviation is about 0.011, so the
        // tolerance is roughly three of them.
        EXPECT_NEAR(static_cast<float>(columns) / kSteps, c.chance, 0.035f);
    }
}

TEST_F(SpawnerTest, ASingleTrampolineColumnPushesBothLanesFurther)
{
    srand48(5);
    run().difficulty = 1.f;
    for (int i = 0; i < 3000; ++i) {
        run().mLastColumnHeight = 1; // every height may follow, one included
        // The front goes to the farther lane and the coin lane is pulled up to it, so that one
        // call serves both lanes.
        run().mSpawnX = std::max(run().mNextColumnX, run().mNextCoinX);
        run().mNextCoinX = run().mSpawnX;
        const float column = run().mNextColumnX;
        const float coin = run().mNextCoinX;
        Step step = collect([this] { run().addRegularItem(); });
        const bool single = step.column() == 1 && step.count<Jumper>() == 1;
        if (single) {
            // Both lanes get the same extra 50: 140 becomes 190 for columns and 70 becomes 120 for
            // coins.
            EXPECT_FLOAT_EQ(run().mNextColumnX - column, 190.f);
            EXPECT_FLOAT_EQ(run().mNextCoinX - coin, 120.f);
            clear(step);
            return;
        }
        EXPECT_FLOAT_EQ(run().mNextCoinX - coin, 70.f);
        clear(step);
    }
    // Reached only if the case under test did not turn up; without it the test would pass having
    // checked just the ordinary advance.
    FAIL() << "no single trampoline column in 3000 steps";
}

TEST_F(SpawnerTest, NoGiftInTheFirstFiveGamesAndAtMostOnePerTierLater)
{
    struct Case {
        int gamesPlayed;
        int gifts;
    };
    // The values sit on both sides of the limits: 4 and 5 games for the first gift, 200 and 201
    // for the second.
    const Case cases[] = {{0, 0}, {4, 0}, {5, 1}, {200, 1}, {201, 2}, {501, 3}, {1001, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE("games played " + std::to_string(c.gamesPlayed));
        srand48(11);
        run().mGamesPlayed = c.gamesPlayed;
        // The run is shared by the cases, so the gift count and the next gift's distance are put
        // back for each one.
        run().mGiftsPlaced = 0;
        run().mNextGiftDistance = 600.f;
        run().difficulty = 0.3f;
        int gifts = 0;
        float firstGiftAt = 0.f;
        // From 400 m on, 50 m a step.
        for (int i = 0; i < 800; ++i) {
            // The distance has to grow for later gifts to come due; the last step is at 400 + 50 x
            // 799 = 40350 m.
            setMetres(400.f + 50.f * static_cast<float>(i));
            Step step = columnStep();
            if (Gift* gift = step.first<Gift>()) {
                if (gifts++ == 0) firstGiftAt = 400.f + 50.f * static_cast<float>(i);
                // collect sorts bottom to top, so the last object is the top of the column.
                EXPECT_EQ(gift, step.objects.back()) << "only the top of a column is a gift";
            }
            clear(step);
        }
        EXPECT_EQ(gifts, c.gifts);
        if (gifts > 0) {
            // The distance must be passed, not just reached: step 4 stands at exactly 600 m, so
            // 650 m is the earliest place for a gift.
            EXPECT_GT(firstGiftAt, 600.f);
        }
    }
}

TEST_F(SpawnerTest, TheRunTakesItsGamesPlayedAndFirstGiftDistanceAtItsStart)
{
    // Set before the runs start, because a run takes the number over at its start; the fixture's
    // own run is already going and is not used here.
    GameApi::sharedGameApi()->setGamesPlayed(42);
    for (int seed = 0; seed < 20; ++seed) {
        srand48(seed);
        OpenRun* fresh = OpenRun::start(RunOptions());
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->mGamesPlayed, 42);
        EXPECT_GE(fresh->mNextGiftDistance, 500.f);
        EXPECT_LT(fresh->mNextGiftDistance, 700.f);
    }
}

// ---------------------------------------------------------------- cages

class SpawnerCageTest : public SpawnerTest {
public:
    // Kinds of the caged animals in the order the cages came, with the distance held at `metres`
    // throughout. Columns without a cage leave no entry, so neighbours in the list are successive
    // cages.
    std::vector<int> cageKinds(float metres, int steps)
    {
        srand48(23);
        setMetres(metres);
        run().difficulty = 1.f; // cages on 60 % of the columns
        std::vector<int> kinds;
        for (int i = 0; i < steps; ++i) {
            Step step = columnStep();
            if (Cage* cage = step.first<Cage>()) {
                EXPECT_EQ(cage, step.objects.back()) << "a cage tops its column";
                EXPECT_NE(cage->getAnimal(), nullptr);
                // The expectation above does not stop the test, so the pointer is checked again
                // before it is used.
                if (cage->getAnimal()) kinds.push_back(cage->getAnimal()->getAnimalType());
            }
            clear(step);
        }
        return kinds;
    }
};

TEST_F(SpawnerCageTest, CagesHoldOnlyPigsBefore200MetresAndOneMoreKindEvery200)
{
    const int pig = eAnimalPig, duck = eAnimalDuck, chicken = eAnimalChicken, sheep = eAnimalSheep,
              calf = eAnimalCalf, nibbet = eAnimalSquirrel;
    struct Case {
        float metres;
        std::set<int> kinds;
    };
    const std::vector<Case> cases = {
        {10.f, {pig}},
        {199.f, {pig}},
        {250.f, {pig, duck}},
        {450.f, {pig, duck, chicken}},
        {650.f, {pig, duck, chicken, sheep}},
        {850.f, {pig, duck, chicken, sheep, calf}},
        {1100.f, {pig, duck, chicken, sheep, calf, nibbet}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.metres) + " m");
        const std::vector<int> kinds = cageKinds(c.metres, 400);
        // The comparison below also fails on a missing kind, so there must be enough cages for
        // every kind to have had its chance.
        ASSERT_GT(kinds.size(), 50u);
        // Equal sets check both directions: no kind comes too early, and each kind due by this
        // distance does come.
        EXPECT_EQ(std::set<int>(kinds.begin(), kinds.end()), c.kinds);
    }
}

TEST_F(SpawnerCageTest, ASquirrelCageNeverFollowsASquirrelCage)
{
    const std::vector<int> kinds = cageKinds(1500.f, 1500);
    int squirrels = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        squirrels += kinds[i] == eAnimalSquirrel ? 1 : 0;
        if (i > 0) {
            EXPECT_FALSE(kinds[i] == eAnimalSquirrel && kinds[i - 1] == eAnimalSquirrel) << "cage " << i;
        }
    }
    // Makes sure the rule was put to the test; with few squirrels two in a row would hardly come
    // up anyway.
    EXPECT_GT(squirrels, 50);
}

// ---------------------------------------------------------------- coins

TEST_F(SpawnerTest, CoinRowsFloatAboveTheLastColumnWithGapsBetween)
{
    struct Case {
        float difficulty;
        int longestRow; // int((d + 0.5) x 10)
        int longestGap; // int((1.5 - d) x 30) + 2
    };
    // For difficulty 0.5 the row limit is int(1.0 x 10) = 10 and the gap limit int(1.0 x 30) + 2 =
    // 32. Harder runs have longer rows and shorter gaps.
    for (const Case& c : {Case{0.f, 5, 47}, Case{0.5f, 10, 32}, Case{1.f, 15, 17}}) {
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty));
        srand48(3);
        run().difficulty = c.difficulty;
        // Stands in for a column whose top is at 212. coinStep places no columns, so the value
        // holds for the whole case and coins are expected at 332.
        run().mLastColumnTopY = 212.f;
        // Drops any row or gap the case before left unfinished, since it was drawn for another
        // difficulty.
        run().mCoinRowLeft = 0;
        run().mCoinGapLeft = 0;
        int row = 0, gap = 0, rows = 0;
        bool inRow = false;
        for (int i = 0; i < 3000; ++i) {
            const float x = run().mNextCoinX;
            Step step = coinStep();
            EXPECT_FLOAT_EQ(run().mNextCoinX - x, 70.f);
            if (Coin* coin = step.first<Coin>()) {
                // The coin's left edge lies 35 past the lane position, so the centre depends on
                // the width of the picture.
                EXPECT_FLOAT_EQ(coin->getPositionX(), x + 35.f + coin->getWidth() / 2.f);
                EXPECT_FLOAT_EQ(coin->getPositionY(), 212.f + 120.f);
                if (!inRow) {
                    // A row starts after its gap and the step that drew them.
                    if (rows > 0) {
                        // The first row is exempt, as the empty steps before it begin with the
                        // case and not with the end of a row.
                        EXPECT_GE(gap, 4);
                        EXPECT_LE(gap, c.longestGap + 1);
                    }
                    inRow = true;
                    row = 0;
                    ++rows;
                }
                ++row;
                EXPECT_LE(row, c.longestRow);
            } else {
                // Reset on the first empty step after a row; the increment below then counts that
                // step as 1.
                if (inRow) gap = 0;
                inRow = false;
                ++gap;
            }
            clear(step);
        }
        // Even the longest cycle at difficulty 0, a row of 5 and 48 empty steps, fits 56 times
        // into 3000 steps.
        EXPECT_GT(rows, 30);
    }
}

// ---------------------------------------------------------------- special items

TEST_F(SpawnerTest, NoSpecialItemBefore150MetresAndNowAndThenAfter)
{
    srand48(9);
    run().difficulty = 0.f;
    for (int i = 0; i < 3000; ++i) {
        setMetres(149.9f);
        Step step = collect([this] {
            // At the farther of the two lanes the front has reached both, so columns and coins are
            // generated together as in play.
            run().mSpawnX = std::max(run().mNextColumnX, run().mNextCoinX);
            run().addRegularItem();
        });
        clear(step);
        ASSERT_FALSE(run().mSpecialDue) << "step " << i;
    }
    int steps = 0;
    while (!run().mSpecialDue && steps < 3000) {
        // Exactly 150 m, where the loop above stayed at 149.9: the limit itself already counts.
        setMetres(150.f);
        Step step = collect([this] {
            run().mSpawnX = std::max(run().mNextColumnX, run().mNextCoinX);
            run().addRegularItem();
        });
        clear(step);
        ++steps;
    }
    ASSERT_TRUE(run().mSpecialDue);
    // The special item begins where the farther regular lane ends, so it does not overlap what is
    // already placed.
    EXPECT_FLOAT_EQ(run().mNextSpecialX, std::max(run().mNextColumnX, run().mNextCoinX));
}

// The advance of each pattern number; several share one.
float advanceOf(int pattern)
{
    // Patterns 5, 6 and 8 share 1650, and 7 and 9 share 1700, so an advance does not always tell
    // which pattern was drawn.
    const std::map<int, float> advances = {{1, 580},   {2, 1260},  {3, 700},   {4, 1100}, {5, 1650},
                                           {6, 1650},  {7, 1700},  {8, 1650},  {9, 1700}, {10, 1250},
                                           {11, 1230}, {12, 1400}, {13, 1600}, {14, 1800}};
    // at() throws for a number outside the table, so a mistyped pattern in a case fails instead of
    // adding an advance of 0.
    return advances.at(pattern);
}

TEST_F(SpawnerTest, SpecialItemsComeFromTheTableOfTheDifficulty)
{
    struct Case {
        float difficulty;
        std::vector<int> table;
    };
    const Case cases[] = {
        {0.1f, {1, 2, 3, 4, 5, 6, 10}},          {0.3f, {1, 2, 3, 4, 5, 6, 10}},
        {0.5f, {7, 8, 9, 10, 11, 1, 2, 14}},     {0.8f, {12, 13, 1, 2, 8, 9, 10, 11, 14}},
        {1.f, {12, 13, 1, 2, 8, 9, 10, 11, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty));
        srand48(31);
        run().difficulty = c.difficulty;
        std::set<float> allowed, seen;
        // Shared advances fall together in the set: the seven patterns of the easiest table give
        // six values, because 5 and 6 both advance 1650.
        for (int pattern : c.table)
            allowed.insert(advanceOf(pattern));
        bool windmill = false;
        for (int i = 0; i < 200; ++i) {
            // Set again on every turn, because a finished special item may have cleared it.
            run().mSpecialDue = true;
            const float x = run().mNextSpecialX;
            Step step = specialStep();
            const float advance = run().mNextSpecialX - x;
            // Floats are compared exactly here. That works for whole positions below 16777216, and
            // 1000 steps of at most 1800 add only 1.8 million.
            EXPECT_EQ(allowed.count(advance), 1u) << "advance " << advance;
            seen.insert(advance);
            windmill = windmill || step.count<Windmill>() > 0;
            if (!run().mSpecialDue) {
                // The regular lanes start again after the special item.
                EXPECT_EQ(run().mNextColumnX, run().mNextSpecialX);
                EXPECT_EQ(run().mNextCoinX, run().mNextSpecialX);
                EXPECT_EQ(run().mLastColumnHeight, 0);
                EXPECT_EQ(run().mLastColumnTopY, 0.f);
            }
            clear(step);
        }
        // Within 200 draws every advance of the table must turn up, so an entry whose advance is
        // its own cannot be missing unnoticed.
        EXPECT_EQ(seen, allowed);
        EXPECT_TRUE(windmill) << "every table holds the windmill";
    }
}

TEST_F(SpawnerTest, AFreedAnimalRunningAlongGetsAShelterFirst)
{
    Pig* pig = Pig::create(mRun, 320.f, 0.f, 0.f);
    ASSERT_NE(pig, nullptr);
    // Placed in the bottom layer, the pig is not a child of the items layer and cannot be mistaken
    // for part of a step.
    mRun->getItemsBottomLayer()->addChild(pig);
    // The shelter depends on an animal that is out of its cage; CagedAnimalsGetNoShelter covers
    // the opposite case.
    pig->breakOut();
    ASSERT_FALSE(pig->isInCage());

    const float x = run().mNextSpecialX;
    Step first = specialStep();
    Shelter* shelter = first.first<Shelter>();
    ASSERT_NE(shelter, nullptr);
    EXPECT_EQ(first.objects.size(), 1u);
    // Measured at the shelter's left edge, hence the half width taken off its centre.
    EXPECT_FLOAT_EQ(shelter->getPositionX() - shelter->getHalfWidth(), x + 300.f);
    EXPECT_EQ(run().mCurrentShelter, shelter);
    EXPECT_FLOAT_EQ(run().mNextSpecialX, x + 700.f);

    // With that shelter on the way the next special item is a pattern again.
    run().difficulty = 0.f;
    Step second = specialStep();
    EXPECT_EQ(second.first<Shelter>(), nullptr);
    EXPECT_GT(second.objects.size(), 0u);
    clear(second);
    // The shelter is cleared only now because the second step needs it still in place as the run's
    // current shelter.
    clear(first);
    pig->destroy(true);
}

TEST_F(SpawnerTest, CagedAnimalsGetNoShelter)
{
    Pig* pig = Pig::create(mRun, 320.f, 0.f, 0.f);
    ASSERT_NE(pig, nullptr);
    Cage* cage = Cage::create(mRun, 2000.f, 117.f, pig);
    ASSERT_NE(cage, nullptr);
    // Added outside collect, so it belongs to no step: it is not reported as new, and it has to be
    // destroyed by hand at the end.
    mRun->getItemsLayer()->addChild(cage);
    for (int i = 0; i < 20; ++i) {
        Step step = specialStep();
        EXPECT_EQ(step.first<Shelter>(), nullptr);
        clear(step);
    }
    cage->destroy(true);
}

TEST_F(SpawnerTest, ALetterOfTheDailyWordTakesHalfTheSpecialPlacesItIsDueFor)
{
    run().mDailyWord = "COW";
    // With one letter of COW eaten the next one due is at index 1, the O.
    run().mLettersEaten = 1;
    int letters = 0, patterns = 0;
    srand48(2);
    for (int i = 0; i < 60; ++i) {
        // Placing the letter clears the flag, so it is raised again for each try.
        run().mLetterDue = true;
        const float x = run().mNextSpecialX;
        Step step = specialStep();
        if (Letter* letter = step.first<Letter>()) {
            ++letters;
            EXPECT_EQ(letter->getLetter(), 'O');
            EXPECT_EQ(step.objects.size(), 1u);
            EXPECT_FALSE(run().mLetterDue);
            const float shine = letter->getShine()->boundingBox().size.width;
            // The place a letter takes is as wide as its shine, not the letter itself, and the
            // letter stands in the middle of it.
            EXPECT_FLOAT_EQ(run().mNextSpecialX, x + shine);
            EXPECT_FLOAT_EQ(letter->getPositionX(), x + shine / 2.f);
        } else {
            ++patterns;
        }
        clear(step);
    }
    // An even chance gives about 30 of 60 with a standard deviation near 4, so 15 leaves ample
    // room on either side.
    EXPECT_GT(letters, 15);
    EXPECT_GT(patterns, 15);
}

TEST_F(SpawnerTest, OnceTheWholeWordIsEatenTheLetterChanceIsSpentWithoutContent)
{
    run().mDailyWord = "COW";
    // All three letters are eaten, so there is no next letter to place.
    run().mLettersEaten = 3;
    srand48(2);
    int empty = 0;
    for (int i = 0; i < 40; ++i) {
        run().mLetterDue = true;
        const float x = run().mNextSpecialX;
        Step step = specialStep();
        EXPECT_EQ(step.first<Letter>(), nullptr);
        if (step.objects.empty()) {
            ++empty;
            EXPECT_FALSE(run().mLetterDue);
            // The empty step uses up the flag but no room: the next special item can start at the
            // same position.
            EXPECT_EQ(run().mNextSpecialX, x);
        }
        clear(step);
    }
    EXPECT_GT(empty, 5);
}

// ---------------------------------------------------------------- flight and clearing up

TEST_F(SpawnerTest, FlyingPicturesStayInTheFlightBand)
{
    srand48(4);
    run().spawning = true;
    run().mFlyingItems = true;
    // Pictures are placed from 30 above the band's floor; one taller than what is left of the
    // band starts a little lower, never below the floor.
    const float low = run().getFlightMinY();
    const float high = run().getFlightMaxY();
    for (int i = 0; i < 30; ++i) {
        const float x = run().mNextSpecialX;
        Step step = collect([this] {
            run().mSpawnX = run().mNextSpecialX;
            // A movement of 0 keeps the world still; the picture comes only because the front
            // already stands at its start.
            run().updateDynamicItem(0.f);
        });
        ASSERT_GT(step.objects.size(), 0u);
        float right = x;
        for (PhysicsObject* object : step.objects) {
            ASSERT_NE(dynamic_cast<Coin*>(object), nullptr);
            EXPECT_GE(object->getPositionY(), low);
            EXPECT_LE(object->getPositionY(), high);
            right = std::max(right, object->getPositionX());
        }
        const float width = run().mNextSpecialX - x;
        EXPECT_TRUE(width == 580.f || width == 1720.f || width == 1120.f) << width;
        // The last coin lies before the next picture's start, so pictures do not run into each
        // other.
        EXPECT_LT(right, x + width);
        EXPECT_EQ(run().mNextColumnX, run().mNextSpecialX) << "the ground lanes follow the sky";
        clear(step);
    }
    // Nothing is placed before the spawn front reaches the next picture.
    run().mSpawnX = run().mNextSpecialX - 1.f;
    EXPECT_TRUE(collect([this] { run().updateDynamicItem(0.f); }).objects.empty());
}

TEST_F(SpawnerTest, DestroyAllItemsLeavesTheCowRunningAlone)
{
    srand48(8);
    run().difficulty = 1.f;
    // Far enough for special items, which start at 150 m, and for cages with every kind of animal.
    setMetres(1200.f);
    for (int i = 0; i < 40; ++i) {
        run().mSpawnX = std::max(run().mNextColumnX, run().mNextCoinX);
        // These objects are left in the world uncollected, so that destroyAllItems has something
        // to remove and no retain from a step keeps them alive.
        run().addRegularItem();
    }
    run().mSpecialDue = true;
    run().mSpawnX = run().mNextSpecialX;
    run().addSpecialItem();
    Pig* freed = Pig::create(mRun, 320.f, 0.f, 0.f);
    ASSERT_NE(freed, nullptr);
    mRun->getItemsBottomLayer()->addChild(freed);
    freed->breakOut();
    // Without obstacles or coins and a second runner beforehand, the checks after the clearing
    // would prove nothing.
    ASSERT_GT(run().mObstacleCount + run().mCoinCount, 0);
    ASSERT_GT(run().mPlayers.size(), 1u);

    run().destroyAllItems();
    for (engine::Node* child : run().getItemsLayer()->getChildren())
        EXPECT_EQ(dynamic_cast<PhysicsObject*>(child), nullptr);
    EXPECT_NE(run().getBatchNodeItems()->getParent(), nullptr) << "the batch stays";
    ASSERT_EQ(run().mPlayers.size(), 1u);
    EXPECT_EQ(run().mPlayers[0], static_cast<PlayerInterface*>(run().cow()));
    // The counters follow once the frame has let go of what it made.
    frames(2);
    EXPECT_EQ(run().mObstacleCount, 0);
    EXPECT_EQ(run().mCoinCount, 0);
    EXPECT_FALSE(run().cow()->isDead());
}

} // namespace
