// The spawner: the run has no level file, the world in front of the cow is laid out while the
// camera advances. Regular steps lay obstacle columns and coin rows; now and then a special
// item (a pattern, a windmill, a lifter, a shelter or a letter) takes their place; while the
// cow flies high, coin pictures fill the sky; the tutorial has a script of its own.
//
// Every x here is in the items layer's space, y in design units with the ground line at 117.
#include "Classes/run/GameScene.h"

#include "Classes/actors/AnimalKinds.h"
#include "Classes/actors/Coin.h"
#include "Classes/actors/Gift.h"
#include "Classes/actors/Letter.h"
#include "Classes/level/ItemSequenceCoinsArrow.h"
#include "Classes/level/ItemSequenceCoinsFly.h"
#include "Classes/level/ItemSequenceCoinsHoplark.h"
#include "Classes/level/ItemSequenceCoinsVegan.h"
#include "Classes/level/ItemSequenceCrazyStairs.h"
#include "Classes/level/ItemSequenceEasy1.h"
#include "Classes/level/ItemSequenceEasy2.h"
#include "Classes/level/ItemSequenceHard1.h"
#include "Classes/level/ItemSequenceJumper3WithCoins.h"
#include "Classes/level/ItemSequenceJumperWithCoins.h"
#include "Classes/level/ItemSequenceMedium1.h"
#include "Classes/level/ItemSequenceMedium2.h"
#include "Classes/level/ItemSequenceMedium3.h"
#include "Classes/level/ItemSequenceMedium4.h"
#include "Classes/level/ItemsOnLifter.h"
#include "Classes/level/ObstacleKinds.h"
#include "Classes/level/Windmill.h"
#include "Classes/progress/GameApi.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr float kGroundY = 117.f;
constexpr float kRowHeight = 95.f;
// Two coin steps make one column step, so a coin row keeps pace with the columns.
constexpr float kColumnStep = 140.f;
constexpr float kCoinStep = 70.f;
// Patterns, windmills, shelters and letters only come after the first 150 m.
constexpr double kSpecialsFrom = 9600.0;

// Uniform in [0, 1): a fresh draw of the run's generator each time.
float uniform()
{
    return static_cast<float>(static_cast<double>(lrand48()) * (1.0 / 2147483648.0));
}

// The special generator's tables, by difficulty. Each holds the windmill (10), the middle one
// twice.
const int kHardPatterns[] = {12, 13, 1, 2, 8, 9, 10, 11, 14};
const int kMediumPatterns[] = {7, 8, 9, 10, 11, 1, 2, 14, 10};
const int kEasyPatterns[] = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 10};

// N is deduced from the table, so entries can be added without touching the draw. A repeated entry
// weighs more: 10 comes up in 2 of 9 medium draws but in 1 of 13 easy ones.
template <std::size_t N> int drawFrom(const int (&table)[N])
{
    return table[static_cast<std::size_t>(lrand48()) % N];
}

int drawPatternNumber(float difficulty)
{
    // The bounds fall on different sides: exactly 0.8 is already hard, while exactly 0.3 is still
    // easy.
    if (difficulty >= 0.8f) return drawFrom(kHardPatterns);
    if (difficulty > 0.3f) return drawFrom(kMediumPatterns);
    return drawFrom(kEasyPatterns);
}

// Gift boxes a run may hold, from the games played before it.
int giftTier(int gamesPlayed)
{
    // The tests run from the highest bound down and are strict, so 4 games still give 0 and the
    // fifth gives 1.
    if (gamesPlayed > 1000) return 4;
    if (gamesPlayed > 500) return 3;
    if (gamesPlayed > 200) return 2;
    if (gamesPlayed > 4) return 1;
    return 0;
}

// The kinds by the number the spawner draws: 0 pig ... 5 nibbet (the squirrel).
Animal* createAnimalOfKind(int kind, GameInterface* run, float speed)
{
    switch (kind) {
    case 0:
        return Pig::create(run, speed, 0.f, 0.f);
    case 1:
        return Duck::create(run, speed, 0.f, 0.f);
    case 2:
        return Chicken::create(run, speed, 0.f, 0.f);
    case 3:
        return Sheep::create(run, speed, 0.f, 0.f);
    case 4:
        return Calf::create(run, speed, 0.f, 0.f);
    default:
        return Nibbet::create(run, speed, 0.f, 0.f);
    }
}

constexpr int kNibbet = 5;

} // namespace

// ---------------------------------------------------------------- starting values

float GameScene::firstGiftDistance()
{
    // In metres, 500 to 700; addObstacleColumn compares it with the distance run before it offers
    // a gift.
    return 500.f + uniform() * 200.f;
}

int GameScene::storedGamesPlayed()
{
    return GameApi::sharedGameApi()->getGamesPlayed();
}

std::string GameScene::storedDailyWord()
{
    return GameApi::sharedGameApi()->getDailyWord();
}

// ---------------------------------------------------------------- choosing the generator

void GameScene::updateDynamicItem(float)
{
    // Flight comes before everything else, even the tutorial. Each call takes at most one of the
    // branches, and each branch waits until mSpawnX has reached its next position.
    if (mFlyingItems) {
        if (mSpawnX >= mNextSpecialX) addFlyingItem();
        return;
    }
    if (!mSpecialDue && !mTutorialMode) {
        addRegularItem();
        return;
    }
    // While a special is due the regular lanes stand still, so nothing is laid until mSpawnX
    // reaches its place.
    if (mSpawnX < mNextSpecialX) return;
    if (mTutorialMode)
        addTutorialItem();
    else
        addSpecialItem();
}

// ---------------------------------------------------------------- regular steps

void GameScene::addRegularItem()
{
    const float difficulty = getGameDifficulty();
    // Carries a shift from the column step to the coin step of the same call, so that both lanes
    // can move by the same extra distance.
    float coinStepBonus = 0.f;
    bool acted = false;
    if (mSpawnX >= mNextColumnX) {
        addObstacleColumn(difficulty, coinStepBonus);
        acted = true;
    }
    if (mSpawnX >= mNextCoinX) {
        addCoinStep(difficulty, coinStepBonus);
        acted = true;
    }
    // The draw is made only after a lane has moved, otherwise idle frames would raise the 4%
    // chance. The special starts at the farther of the two lanes, clear of the steps already laid.
    if (acted && mTotalDistance >= kSpecialsFrom) {
        mSpecialDue = uniform() > 0.96f;
        if (mSpecialDue) mNextSpecialX = std::max(mNextColumnX, mNextCoinX);
    }
}

void GameScene::addObstacleColumn(float difficulty, float& coinStepBonus)
{
    // At difficulty 0.4 a column comes with chance 0.21 when mEnemyNear is set and 0.5 when it is
    // not.
    const float chance = mEnemyNear ? 0.15f + 0.15f * difficulty : (difficulty < 0.25f ? 0.25f : 0.5f);
    if (uniform() >= chance) {
        // An empty step counts as height 0 for the next column's limit, but mLastColumnTopY stays,
        // so coins over the gap keep the height of the last column.
        mLastColumnHeight = 0;
        mNextColumnX += kColumnStep;
        return;
    }

    // At difficulty 0.5 a draw of 0.6 gives 1 + 7 x 0.6 = 5.2, so 5 items.
    int height = static_cast<int>(1.f + (difficulty + 0.2f) * 10.f * uniform());
    if (mEnemyNear && height == 1) height = 2;
    int allowedChange = static_cast<int>(2.f * difficulty + 1.f);
    // Without this, a column of 2 after an empty step would be cut back to 1 at low difficulty,
    // undoing the minimum set above.
    if (mEnemyNear) allowedChange = std::max(allowedChange, 2);
    // A change that is too large becomes a single step, not the allowed maximum: after a column of
    // 2 at difficulty 0.5 the limit is 2, so a drawn 5 becomes 3. The result never falls below 1.
    if (std::abs(mLastColumnHeight - height) > allowedChange)
        height = height >= mLastColumnHeight ? mLastColumnHeight + 1 : mLastColumnHeight - 1;
    mLastColumnHeight = height;

    const int tier = giftTier(mGamesPlayed);
    // A column is stones at the bottom, then wood and boxes, then hay on top.
    bool stoneAllowed = true;
    // Both flags only ever go from true to false while the column is built upwards, which keeps
    // the order of the materials.
    bool woodAllowed = true;
    for (int j = 0; j < height; ++j) {
        const float x = mNextColumnX;
        const float y = kGroundY + kRowHeight * static_cast<float>(j);
        const bool top = j == height - 1;
        // Checked for every item of the column, though only the top one can be a gift.
        const float metres = static_cast<float>(mTotalDistance / kPixelsPerMetreRun);
        const bool gift = mGiftsPlaced < tier && metres > mNextGiftDistance;
        if (gift) mNextGiftDistance += 200.f;

        PhysicsObject* item = nullptr;
        bool cage = false;
        if (top) {
            // The cage chance runs from 0.06 at the lowest difficulties to 0.6 from about 0.67 on;
            // at 0.4 it is 0.36. A jumper is drawn only when the cage was not.
            cage = uniform() < std::clamp(1.5f * difficulty, 0.1f, 1.f) * 0.6f;
            if (!cage && uniform() < 0.35f * difficulty) {
                item = Jumper::create(this, x, y);
                // A jumper standing alone gets 50 more room behind it. The bonus is negative
                // because addCoinStep subtracts it: the column lane moves 190 and a coin step in
                // the same call 120.
                if (height == 1) {
                    mNextColumnX += 50.f;
                    coinStepBonus = -50.f;
                }
            }
        }
        // A jumper wins over a gift, a gift over a cage, and a cage over plain material. If no
        // jumper could be created, the place is filled by the other branches.
        if (!item) {
            if (gift && top) {
                item = Gift::create(this, x + 45.f, y - 5.f);
                ++mGiftsPlaced;
            } else if (cage && top) {
                // The choice widens by one kind every 200 m: only pigs at first, three kinds at
                // 400 m, all six from 1000 m.
                const int kinds = std::min(static_cast<int>(metres * 5.f / 1000.f), 5) + 1;
                int kind = static_cast<int>(lrand48() % kinds);
                // A nibbet drawn right after a nibbet is replaced by one of the kinds 0 to 3, so
                // it never comes twice in a row.
                if (kind == kNibbet && mLastCageAnimal == kNibbet) kind = static_cast<int>(lrand48() % 4);
                Animal* animal = createAnimalOfKind(kind, this, mGameSpeed);
                mLastCageAnimal = kind;
                item = Cage::create(this, x + 25.f, y, animal);
                // Without its cage the animal would be left in the world with nobody to end it.
                if (!item && animal) animal->destroy(true);
            } else if (uniform() > 0.5f && stoneAllowed) {
                // With everything still allowed, stone has a chance of 1/2, hay 1/4, and wood and
                // box 1/8 each. Once stone is ruled out, hay has 1/2 and wood and box 1/4 each.
                item = Stone::create(this, x, y);
            } else if (uniform() > 0.5f) {
                item = Hay::create(this, x, y);
                stoneAllowed = woodAllowed = false;
            } else if (woodAllowed) {
                if (uniform() > 0.5f)
                    item = Wood::create(this, x, y);
                else
                    item = Box::create(this, x, y);
                stoneAllowed = false;
            } else {
                item = Hay::create(this, x, y);
                stoneAllowed = woodAllowed = false;
            }
        }
        if (item) mItemsLayer->addChild(item);
        // After the loop this is the base of the top item, from which addCoinStep measures: a
        // column of 3 ends at 307, so its coins hang at 427.
        mLastColumnTopY = y;
    }
    mNextColumnX += kColumnStep;
}

void GameScene::addCoinStep(float difficulty, float coinStepBonus)
{
    // Each step lays a coin, passes a gap or draws the next row and gap; the drawing step lays no
    // coin itself. At difficulty 0.5 a row has 1 to 10 coins and a gap 3 to 32 steps. Difficulty
    // must stay above -0.4 and below about 1.46, or a divisor becomes zero.
    if (mCoinRowLeft > 0) {
        if (Coin* coin = Coin::create(this, mNextCoinX + 35.f, mLastColumnTopY + 120.f, 0))
            mItemsLayer->addChild(coin);
        --mCoinRowLeft;
    } else if (mCoinGapLeft > 0) {
        --mCoinGapLeft;
    } else {
        mCoinRowLeft = static_cast<int>(lrand48() % static_cast<int>((difficulty + 0.5f) * 10.f)) + 1;
        mCoinGapLeft = static_cast<int>(lrand48() % static_cast<int>((1.5f - difficulty) * 30.f)) + 3;
    }
    mNextCoinX += kCoinStep - coinStepBonus;
}

// ---------------------------------------------------------------- special items

void GameScene::addSpecialItem()
{
    const float x = mNextSpecialX;
    bool placed = false;

    // A freed animal running along and no shelter on the way: the shelter comes first.
    for (std::size_t i = 0; i < mPlayers.size() && !placed; ++i) {
        PlayerInterface* runner = mPlayers[i];
        // mPlayers holds the cow as well as the animals; only a freed animal calls for a shelter.
        if (runner == static_cast<PlayerInterface*>(mPlayer) || runner->isInCage()) continue;
        // One shelter at a time: with one already set, an ordinary special is placed instead.
        if (mCurrentShelter) break;
        if (Shelter* shelter = Shelter::create(this, x + 300.f, kGroundY)) {
            setCurrentShelter(shelter);
            // The shelter stands 300 into a stretch of 700, which leaves free ground before and
            // after it.
            mNextSpecialX += 700.f;
            mItemsLayer->addChild(shelter);
            placed = true;
        } else {
            break;
        }
    }

    if (!placed) {
        const int pattern = drawPatternNumber(getGameDifficulty());
        if (mLetterDue && lrand48() % 2 == 0) {
            // Cleared so that no second letter is placed until eatLetter or missedLetter sets it
            // again. When the word is used up the index test below fails, and this special stays
            // empty.
            mLetterDue = false;
            if (mLettersEaten >= 0 && static_cast<std::size_t>(mLettersEaten) < mDailyWord.size()) {
                if (Letter* letter = Letter::create(this, x, kGroundY, mDailyWord[mLettersEaten])) {
                    if (letter->getShine()) mNextSpecialX += letter->getShine()->boundingBox().size.width;
                    mItemsLayer->addChild(letter);
                }
            }
        } else {
            mNextSpecialX += placeSpecialPattern(pattern, x);
        }
    }

    // One time in a hundred another special follows directly at the new mNextSpecialX; otherwise
    // the regular lanes resume there.
    mSpecialDue = uniform() > 0.99f;
    if (!mSpecialDue) restartRegularLanes();
}

float GameScene::placeSpecialPattern(int number, float x)
{
    // Every case that leaves the switch by break must set the pattern, since it is used below
    // without a check. The cases that place their items themselves return directly.
    std::unique_ptr<ItemSequence> pattern;
    float advance = 0.f;
    switch (number) {
    case 1:
        pattern = std::make_unique<ItemSequenceCoinsArrow>();
        advance = pattern->getWidth();
        break;
    case 2:
        pattern = std::make_unique<ItemSequenceCoinsHoplark>();
        advance = pattern->getWidth();
        break;
    case 3:
        pattern = std::make_unique<ItemSequenceJumperWithCoins>();
        advance = 700.f;
        break;
    case 4:
        pattern = std::make_unique<ItemSequenceJumper3WithCoins>();
        advance = 1100.f;
        break;
    case 5:
        pattern = std::make_unique<ItemSequenceEasy1>();
        advance = 1650.f;
        break;
    case 6:
        pattern = std::make_unique<ItemSequenceEasy2>();
        advance = 1650.f;
        break;
    case 7:
        pattern = std::make_unique<ItemSequenceMedium1>();
        advance = 1700.f;
        break;
    case 8:
        pattern = std::make_unique<ItemSequenceMedium2>();
        advance = 1650.f;
        break;
    case 9:
        pattern = std::make_unique<ItemSequenceMedium3>();
        advance = 1700.f;
        break;
    case 10:
        // The stretch of 1250 is reserved even when no windmill could be created.
        if (Windmill* windmill = Windmill::create(this, x, kGroundY)) mItemsLayer->addChild(windmill);
        return 1250.f;
    case 11: {
        // Its width, 4 x 140 + 600, and the 70 it is drawn further on.
        ItemsOnLifter lifter(4, 4);
        lifter.draw(this, mItemsLayer, x + 70.f, kGroundY);
        return lifter.getWidth() + 70.f;
    }
    case 12:
        pattern = std::make_unique<ItemSequenceHard1>();
        advance = 1400.f;
        break;
    case 13:
        pattern = std::make_unique<ItemSequenceCrazyStairs>();
        advance = 1600.f;
        break;
    case 14:
        pattern = std::make_unique<ItemSequenceMedium4>();
        advance = 1800.f;
        break;
    default:
        return 0.f;
    }
    pattern->draw(this, mItemsLayer, x, kGroundY);
    return advance;
}

void GameScene::restartRegularLanes()
{
    // With the top at 0 the first coins hang at 120, just above the ground line, until a new
    // column raises them. Both lanes start level again behind the special.
    mLastColumnTopY = 0.f;
    mLastColumnHeight = 0;
    mNextColumnX = mNextSpecialX;
    mNextCoinX = mNextSpecialX;
}

// ---------------------------------------------------------------- flight

void GameScene::addFlyingItem()
{
    const float x = mNextSpecialX;
    const float low = getFlightMinY() + 30.f;
    const float high = getFlightMaxY();
    std::unique_ptr<ItemSequence> pattern;
    switch (lrand48() % 3) {
    case 0:
        pattern = std::make_unique<ItemSequenceCoinsArrow>();
        break;
    case 1:
        pattern = std::make_unique<ItemSequenceCoinsVegan>();
        break;
    default:
        pattern = std::make_unique<ItemSequenceCoinsFly>();
        break;
    }
    // The pattern's height is taken off the range so that its top stays below the upper bound:
    // between 500 and 900 a pattern 200 high with a draw of 0.5 starts at 600. It must fit the
    // range, or y can fall below the lower bound.
    const float y = low + uniform() * (high - low - pattern->getHeight());
    pattern->draw(this, mItemsLayer, x, y);
    mNextSpecialX += pattern->getWidth();
    // The regular lanes are carried along, so that after the flight they resume behind the coins
    // in the sky. A special still due needs no restart here, as addSpecialItem handles the lanes
    // itself.
    if (!mSpecialDue) restartRegularLanes();
}

// ---------------------------------------------------------------- clearing the world

void GameScene::destroyAllItems()
{
    // The objects are collected first because destroying one may change the list of children being
    // walked. Holding a reference to each keeps the pointers valid until its turn, even if
    // another's end releases it.
    std::vector<PhysicsObject*> objects;
    for (engine::Node* child : mItemsLayer->getChildren())
        if (auto* object = dynamic_cast<PhysicsObject*>(child)) objects.push_back(object);
    for (PhysicsObject* object : objects)
        object->retain();
    for (PhysicsObject* object : objects) {
        object->destroy(true);
        object->release();
    }

    std::vector<PhysicsObject*> runners;
    const bool cowRegistered = mPlayer && std::find(mPlayers.begin(), mPlayers.end(),
                                                    static_cast<PlayerInterface*>(mPlayer)) != mPlayers.end();
    for (PlayerInterface* runner : mPlayers) {
        if (runner == static_cast<PlayerInterface*>(mPlayer)) continue;
        if (auto* object = dynamic_cast<PhysicsObject*>(runner)) runners.push_back(object);
    }
    // Emptied before the runners are destroyed, so nothing walks the list while they go. The cow
    // is not destroyed here and is registered again at the end, but only if it was registered
    // before.
    mPlayers.clear();
    for (PhysicsObject* runner : runners)
        runner->retain();
    for (PhysicsObject* runner : runners) {
        runner->destroy(true);
        runner->release();
    }
    if (cowRegistered) registerPlayer(mPlayer);
}
