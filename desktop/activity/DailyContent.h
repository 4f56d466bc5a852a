#pragma once

#include <functional>
#include <string>
#include <vector>

class Activity;

// What the desktop activity writes into the store once a calendar day, as the phone's
// activity does: a new daily word for the run to collect (a short farm word) and a line for
// the loading screen. The day they were last written is kept beside them, so a word completed
// (and cleared by the game) stays cleared until the next day.
class DailyContent {
public:
    static constexpr const char* kDayKey = "dailyContentDay";
    static constexpr const char* kDailyWordKey = "dailyWord";
    static constexpr const char* kSentenceKey = "sentence";

    // A calendar day: its text ("2026-12-25") and its number (days since 1970-01-01).
    struct Day {
        std::string text;
        long number = 0;
    };
    static Day dayOf(int year, int month, int dayOfMonth);
    // Today in local time.
    static Day today();

    // Upper-case farm words of three to six letters, and the loading-screen lines.
    static const std::vector<std::string>& words();
    static const std::vector<std::string>& sentences();
    // The word and the line of a day: consecutive days never share either.
    static const std::string& wordForDay(long dayNumber);
    static const std::string& sentenceForDay(long dayNumber);

    // Before the game reads one of the two keys: writes today's word and line into the
    // activity's store unless they were written today already. True when written.
    bool supply(Activity& activity);
    // Where "today" comes from (a test's calendar); local time by default.
    void setCalendar(std::function<Day()> calendar) { mCalendar = std::move(calendar); }

private:
    std::function<Day()> mCalendar = &DailyContent::today;
    std::string mCheckedDay; // spares the store a read once today is known to be done
};
