// Every pattern with obstacles, played by the real cow at the run's pace on the generated
// pictures: a route of presses of the up and down controls gets the cow over (or under)
// everything, and each press of the route still works when it comes 16 px (50 ms) early or
// late, so the route does not hang on a single frame.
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
#include "Classes/level/ItemTesta.h"
#include "Classes/level/ItemsOnLifter.h"
#include "tests/run/SpawnerTestRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace spawntest;

namespace {

// A press held from `at` to `until` (px into the pattern); up (jump) unless `slide`.
struct Press {
    float at;
    float until;
    bool slide = false;
};

std::vector<CowMove> movesOf(const std::vector<Press>& presses)
{
    std::vector<CowMove> moves;
    for (const Press& press : presses) {
        moves.push_back({press.at, press.slide ? eDownPressed : eUpPressed});
        moves.push_back({press.until, press.slide ? eDownReleased : eUpReleased});
    }
    std::stable_sort(moves.begin(), moves.end(),
                     [](const CowMove& a, const CowMove& b) { return a.at < b.at; });
    return moves;
}

struct Course {
    const char* name;
    std::function<std::unique_ptr<ItemSequence>()> make;
    std::vector<Press> route;
    // Designed patterns: the route takes at least half of the coins.
    bool designed;
};

template <class T> std::function<std::unique_ptr<ItemSequence>()> maker()
{
    return [] { return std::unique_ptr<ItemSequence>(new T()); };
}

// Routes found by playing; positions are where the cow's centre is, px into the pattern.
const Course kCourses[] = {
    {"Easy1", maker<ItemSequenceEasy1>(), {{58, 308}, {361, 611}}, false},
    {"Easy2", maker<ItemSequenceEasy2>(), {{79, 287}, {298, 548}}, true},
    {"Medium1", maker<ItemSequenceMedium1>(), {{112, 362}, {740, 886}, {913, 1163}}, true},
    {"Medium2", maker<ItemSequenceMedium2>(), {{-264, -169}, {-100, -40}}, true},
    {"Medium3", maker<ItemSequenceMedium3>(), {{40, 168}, {235, 485}, {1153, 1366}, {1381, 1631}}, true},
    {"Medium4", maker<ItemSequenceMedium4>(), {{-74, 176}, {1125, 1278}, {1309, 1559}}, true},
    {"Hard1", maker<ItemSequenceHard1>(), {{-137, -19}, {38, 288}, {478, 728}}, true},
    {"Testa", maker<ItemTesta>(), {{-137, -19}, {38, 288}, {478, 728}}, true},
    {"CrazyStairs",
     maker<ItemSequenceCrazyStairs>(),
     {{-94, 156}, {190, 440}, {474, 724}, {758, 985}, {1000, 1250}},
     false},
    {"JumperWithCoins", maker<ItemSequenceJumperWithCoins>(), {{-148, 66}, {117, 367}}, false},
    {"Jumper3WithCoins", maker<ItemSequenceJumper3WithCoins>(), {{-159, 91}, {183, 433}, {682, 932}}, false},
    {"ItemsOnLifter",
     [] { return std::unique_ptr<ItemSequence>(new ItemsOnLifter(4, 4)); },
     {{109, 909, true}},
     false},
};

class ItemSequenceCourseTest : public GeneratedAssetsTest, public ::testing::WithParamInterface<Course> {
protected:
    CourseResult play(const std::vector<Press>& route)
    {
        std::unique_ptr<ItemSequence> pattern = GetParam().make();
        return playCourse(*pattern, movesOf(route));
    }
};

TEST_P(ItemSequenceCourseTest, RouteClearsThePatternWithRoomForEachPress)
{
    const Course& course = GetParam();
    ASSERT_FALSE(play({}).survived) << "a cow that does nothing gets through";

    const CourseResult result = play(course.route);
    ASSERT_TRUE(result.survived) << "died " << result.diedAt << " px in, route "
                                 << describe(movesOf(course.route));
    if (course.designed) {
        EXPECT_GE(2 * result.coinsTaken, result.coinsPlaced);
    }

    constexpr float kLeeway = 16.f;
    for (std::size_t i = 0; i < course.route.size(); ++i) {
        for (float shift : {-kLeeway, kLeeway}) {
            std::vector<Press> route = course.route;
            route[i].at += shift;
            route[i].until += shift;
            const CourseResult shifted = play(route);
            EXPECT_TRUE(shifted.survived)
                << "press " << i << " moved by " << shift << ": died " << shifted.diedAt << " px in";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Patterns, ItemSequenceCourseTest, ::testing::ValuesIn(kCourses),
                         [](const ::testing::TestParamInfo<Course>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
