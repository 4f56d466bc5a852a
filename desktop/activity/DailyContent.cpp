/*
 * Picks a word and a loading line from the calendar day and stores them once per day. supply()
 * compares today's text with the last day it checked and then with the day kept in the store, and
 * writes only if both differ. The picks depend on the day number alone, so runs on the same date
 * choose the same texts.
 */
#include "desktop/activity/DailyContent.h"

#include "desktop/activity/Activity.h"
#include "engine/base/Log.h"

#include <cstdio>
#include <ctime>

namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
long daysFromCivil(int year, int month, int dayOfMonth)
{
    // Counts years from March, which puts the leap day at the end of the year; January and
    // February belong to the year before.
    const long y = month <= 2 ? year - 1 : year;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yearOfEra = y - era * 400;
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + dayOfMonth - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // A 400-year era has 146097 days, and 719468 shifts the count to 1970. For 1970-01-01 the era
    // is 4 and the day of era 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

std::size_t indexForDay(long dayNumber, std::size_t count)
{
    const long n = static_cast<long>(count);
    // The second modulo brings days before 1970 into range: day -1 with 30 words gives -1, then
    // 29.
    return static_cast<std::size_t>(((dayNumber % n) + n) % n);
}

} // namespace

DailyContent::Day DailyContent::dayOf(int year, int month, int dayOfMonth)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, dayOfMonth);
    return Day{text, daysFromCivil(year, month, dayOfMonth)};
}

DailyContent::Day DailyContent::today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0.
    return dayOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

const std::vector<std::string>& DailyContent::words()
{
    static const std::vector<std::string> kWords = {
        "COW",  "MOO",   "CALF", "BARN", "HAY",  "FARM",  "PIG",   "HEN",    "DUCK",   "LAMB",
        "EWE",  "GOAT",  "OATS", "CORN", "SILO", "HERD",  "FIELD", "GRASS",  "FENCE",  "GATE",
        "BALE", "STRAW", "WOOL", "PLOW", "SEED", "CHICK", "PONY",  "MEADOW", "CLOVER", "UDDER",
    };
    return kWords;
}

const std::vector<std::string>& DailyContent::sentences()
{
    static const std::vector<std::string> kSentences = {
        "Cows have best friends and\nget stressed when apart.",
        "A cow can smell something\nsix miles away.",
        "Pigs are smarter than\nmost dogs.",
        "Chickens can tell more than\na hundred faces apart.",
        "Sheep remember the faces\nof their friends for years.",
        "Ducks can sleep with\none eye open.",
        "A calf knows its mother's\nvoice from the first day.",
        "Goats in a herd pick up\neach other's accents.",
    };
    return kSentences;
}

const std::string& DailyContent::wordForDay(long dayNumber)
{
    // Day 31 gives index 1 of the 30 words, "MOO"; reordering or extending the list changes which
    // day gets which word.
    return words()[indexForDay(dayNumber, words().size())];
}

const std::string& DailyContent::sentenceForDay(long dayNumber)
{
    return sentences()[indexForDay(dayNumber, sentences().size())];
}

bool DailyContent::supply(Activity& activity)
{
    const Day day = mCalendar();
    if (day.text == mCheckedDay) return false;
    std::string written;
    const bool writtenToday = activity.getValueForKey(kDayKey, written) && written == day.text;
    if (!writtenToday) {
        activity.setValueForKey(kDailyWordKey, wordForDay(day.number));
        activity.setValueForKey(kSentenceKey, sentenceForDay(day.number));
        // Written last: a stop before this line leaves the old day in the store, so the next run
        // writes both texts again.
        activity.setValueForKey(kDayKey, day.text);
        engine::log("DailyContent: the word of %s is %s", day.text.c_str(), wordForDay(day.number).c_str());
    }
    mCheckedDay = day.text;
    return !writtenToday;
}
