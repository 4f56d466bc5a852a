/*
 * Checks how the text of the loading screen is picked: a sentence held in the store wins, and
 * without one a built-in line is drawn with the lrand48 generator. The fixture's activity stands
 * in for the store behind GameApi, so a test sets its values before asking for a line.
 */
#include "Classes/progress/LoadingScreenLine.h"
#include "Classes/progress/GameApi.h"
#include "tests/progress/RecordingActivity.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace {

class LoadingScreenLineTest : public ::testing::Test {
protected:
    RecordingActivity activity;
    GameApi& api = *GameApi::sharedGameApi();
};

TEST_F(LoadingScreenLineTest, TheStoredSentenceComesFirst)
{
    activity.values["sentence"] = "Moo to you.";
    EXPECT_EQ(LoadingScreenLine::choose(api), "Moo to you.");
}

TEST_F(LoadingScreenLineTest, WithoutOneABuiltInLineIsDrawnWithTheGenerator)
{
    // Seeding with 5 twice lets the first draw foretell the one made inside choose, which must
    // therefore draw just once before taking the remainder by 6.
    srand48(5);
    const long draw = lrand48();
    srand48(5);
    EXPECT_EQ(LoadingScreenLine::choose(api), LoadingScreenLine::builtInLine(static_cast<int>(draw % 6)));

    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(LoadingScreenLine::choose(api));
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(std::string(LoadingScreenLine::builtInLine(0)), "Save the cow, go Vegan!");
    EXPECT_EQ(std::string(LoadingScreenLine::builtInLine(5)),
              "75% of the world's population\nis unable to digest lactose.");
    EXPECT_EQ(std::string(LoadingScreenLine::builtInLine(1)),
              "Dairy farming has terrible conditions\n for animal welfare.");
}

} // namespace
