/*
 * Checks the choice of a daily word and sentence by day number, and how they reach the store. The
 * static functions are tested first: dates become day numbers, and a number selects a word and a
 * line. supply() then writes both, together with the date, once per day; the stored date is what
 * stops a second process from writing them again. The last fixture goes the whole way, with
 * GameApi reading the word through a desktop activity. Dates come from a replaceable calendar, so
 * the tests change the day by assigning today.
 */
#include "desktop/activity/DailyContent.h"
#include "Classes/progress/GameApi.h"
#include "desktop/activity/DesktopActivity.h"
#include "tests/bridge/TempDirectory.h"
#include "tests/progress/RecordingActivity.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>
#include <string>

namespace {

using Day = DailyContent::Day;

TEST(DailyContentTest, DaysAreNumberedFromTheFirstOfJanuary1970)
{
    EXPECT_EQ(DailyContent::dayOf(1970, 1, 1).number, 0);
    EXPECT_EQ(DailyContent::dayOf(1970, 1, 2).number, 1);
    // Thirty years of 365 days plus 7 leap days give 10957 for 1 January 2000; 31 days of January
    // and 29 of February make it 11017.
    EXPECT_EQ(DailyContent::dayOf(2000, 3, 1).number, 11017);
    EXPECT_EQ(DailyContent::dayOf(2026, 12, 25).number, 20812);
    EXPECT_EQ(DailyContent::dayOf(2027, 1, 1).number - DailyContent::dayOf(2026, 12, 31).number, 1);
    // Two days apart, because 2024 has a 29 February.
    EXPECT_EQ(DailyContent::dayOf(2024, 3, 1).number - DailyContent::dayOf(2024, 2, 28).number, 2);
    EXPECT_EQ(DailyContent::dayOf(2026, 12, 25).text, "2026-12-25");
    EXPECT_EQ(DailyContent::dayOf(2027, 3, 4).text, "2027-03-04");
}

// The run places the word's letters one by one and the HUD shows it: short words of capitals.
TEST(DailyContentTest, WordsAreShortCapitalWordsAndNoTwoDaysInARowShareOne)
{
    std::set<std::string> distinct;
    for (const std::string& word : DailyContent::words()) {
        EXPECT_GE(word.size(), 3u) << word;
        EXPECT_LE(word.size(), 6u) << word;
        // The cast is needed because std::isupper is undefined for negative char values.
        for (char c : word)
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c))) << word;
        distinct.insert(word);
    }
    EXPECT_EQ(distinct.size(), DailyContent::words().size());
    // Starting at -3 covers days before 1970, where a plain remainder in C++ would be negative and
    // unfit as an index.
    for (long day = -3; day < 400; ++day) {
        EXPECT_NE(DailyContent::wordForDay(day), DailyContent::wordForDay(day + 1)) << day;
        EXPECT_NE(DailyContent::sentenceForDay(day), DailyContent::sentenceForDay(day + 1)) << day;
        EXPECT_FALSE(DailyContent::sentenceForDay(day).empty());
    }
}

class DailyContentStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda reads the member at each call, so a test that assigns today changes the date
        // seen by content.
        content.setCalendar([this] { return today; });
    }

    RecordingActivity activity;
    DailyContent content;
    Day today = DailyContent::dayOf(2026, 12, 25);
};

TEST_F(DailyContentStoreTest, TheWordAndLineAreWrittenOnceADay)
{
    EXPECT_TRUE(content.supply(activity));
    EXPECT_EQ(activity.values["dailyWord"], DailyContent::wordForDay(today.number));
    EXPECT_EQ(activity.values["sentence"], DailyContent::sentenceForDay(today.number));
    EXPECT_EQ(activity.values["dailyContentDay"], "2026-12-25");

    // The word collected and cleared by the game stays cleared for the rest of the day, in
    // this process and in the next one.
    activity.values["dailyWord"] = "";
    EXPECT_FALSE(content.supply(activity));
    // A new object remembers nothing, so it can learn that today is done just from the date in the
    // store.
    DailyContent nextStart;
    nextStart.setCalendar([this] { return today; });
    EXPECT_FALSE(nextStart.supply(activity));
    EXPECT_EQ(activity.values["dailyWord"], "");

    today = DailyContent::dayOf(2026, 12, 26);
    EXPECT_TRUE(content.supply(activity));
    EXPECT_EQ(activity.values["dailyWord"], DailyContent::wordForDay(today.number));
    EXPECT_NE(activity.values["dailyWord"], DailyContent::wordForDay(today.number - 1));
    EXPECT_EQ(activity.values["dailyContentDay"], "2026-12-26");
}

TEST_F(DailyContentStoreTest, OnceTodayIsDoneTheStoreIsNotAskedAgain)
{
    content.supply(activity);
    // The first supply may read and write the store. After it the object itself remembers the day,
    // so the next two calls must leave this list empty.
    activity.calls.clear();
    content.supply(activity);
    content.supply(activity);
    EXPECT_TRUE(activity.calls.empty());
}

// Through the desktop activity, the game finds today's word the first time it asks.
class DesktopDailyWordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        desktop = std::make_unique<DesktopActivity>(directory.path());
        // Installed before the activity becomes current, so the first read already sees the fixed
        // date.
        desktop->getDailyContent().setCalendar([this] { return today; });
        Activity::setCurrent(desktop.get());
    }
    void TearDown() override
    {
        Activity::setCurrent(nullptr);
        desktop.reset();
    }

    TempDirectory directory;
    std::unique_ptr<DesktopActivity> desktop;
    Day today = DailyContent::dayOf(2027, 1, 1);
    GameApi& api = *GameApi::sharedGameApi();
};

TEST_F(DesktopDailyWordTest, TheGameReadsTodaysWordUntilItIsCompleted)
{
    const std::string word = DailyContent::wordForDay(today.number);
    EXPECT_EQ(api.getDailyWord(), word);
    EXPECT_EQ(api.getSentence(), DailyContent::sentenceForDay(today.number));
    api.setDailyWord("");
    EXPECT_EQ(api.getDailyWord(), "");

    // The same activity goes on running over midnight: the next read alone is enough to bring in
    // the new word, with no restart.
    today = DailyContent::dayOf(2027, 1, 2);
    EXPECT_EQ(api.getDailyWord(), DailyContent::wordForDay(today.number));
}

} // namespace
