/*
 * Checks how GameApi keeps settings, counters and goods as text in the platform's key-value store.
 * A table of stored keys drives the first two tests, which read every default and then write and
 * read back every key. The later tests put texts straight into the activity's values, including
 * damaged ones, and check how they are read. The common rule is that a missing, unreadable or
 * unreachable value gives the default of that key, and a damaged number or bool also leaves a log
 * line. Nothing is cached, so a change made directly in the store is seen by the next read.
 */
#include "Classes/progress/GameApi.h"
#include "tests/progress/RecordingActivity.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

class GameApiSettingsTest : public ::testing::Test {
protected:
    RecordingActivity activity;
    GameApi& api = *GameApi::sharedGameApi();
};

// Gives the same words as the stored encoding of a bool, so a value that was read can be compared
// directly with storedText.
std::string text(bool value)
{
    return value ? "true" : "false";
}

// One stored key: how the game reads it, what a fresh install reads, a write of another
// value and the text that write must store.
struct StoredKey {
    std::string key;
    std::function<std::string(GameApi&)> read;
    // Has to differ from storedText, otherwise a write that got lost would still pass the
    // read-back check.
    std::string freshValue;
    std::function<void(GameApi&)> write;
    std::string storedText;
};

// Lists the keys that have accessors of their own, plus one mission as a sample of the mission
// flags. A setting added here gets its default, key name and encoding checked by both table tests.
std::vector<StoredKey> namedKeys()
{
    return {
        {"showRate", [](GameApi& a) { return text(a.getShowRate()); }, "true",
         [](GameApi& a) { a.setShowRate(false); }, "false"},
        {"useFacebook", [](GameApi& a) { return text(a.getUseFacebook()); }, "false",
         [](GameApi& a) { a.setUseFacebook(true); }, "true"},
        {"askUseFacebook", [](GameApi& a) { return text(a.getAskUseFacebook()); }, "true",
         [](GameApi& a) { a.setAskUseFacebook(false); }, "false"},
        {"showTutorial", [](GameApi& a) { return text(a.getShowTutorial()); }, "true",
         [](GameApi& a) { a.setShowTutorial(false); }, "false"},
        {"soundsOn", [](GameApi& a) { return text(a.getSoundsOn()); }, "true",
         [](GameApi& a) { a.setSoundsOn(false); }, "false"},
        {"musicOn", [](GameApi& a) { return text(a.getMusicOn()); }, "true",
         [](GameApi& a) { a.setMusicOn(false); }, "false"},
        {"gamesPlayed", [](GameApi& a) { return std::to_string(a.getGamesPlayed()); }, "0",
         [](GameApi& a) { a.setGamesPlayed(12); }, "12"},
        {"itemsBought", [](GameApi& a) { return std::to_string(a.getItemsBought()); }, "0",
         [](GameApi& a) { a.setItemsBought(3); }, "3"},
        {"animalsSaved", [](GameApi& a) { return std::to_string(a.getAnimalsSaved()); }, "0",
         [](GameApi& a) { a.setAnimalsSaved(250); }, "250"},
        {"longestDistance", [](GameApi& a) { return std::to_string(a.getLongestDistance()); }, "0",
         [](GameApi& a) { a.setLongestDistance(4321); }, "4321"},
        {"totalDistance", [](GameApi& a) { return std::to_string(a.getTotalDistance()); }, "0",
         [](GameApi& a) { a.setTotalDistance(123456); }, "123456"},
        {"highScore", [](GameApi& a) { return std::to_string(a.getHighScore()); }, "0",
         [](GameApi& a) { a.setHighScore(98765); }, "98765"},
        {"highScoreFlappy", [](GameApi& a) { return std::to_string(a.getHighScoreFlappy()); }, "0",
         [](GameApi& a) { a.setHighScoreFlappy(17); }, "17"},
        {"coinsBalance", [](GameApi& a) { return std::to_string(a.getCoinsBalance()); }, "1000",
         [](GameApi& a) { a.setCoinsBalance(-40); }, "-40"},
        {"friendsScoresJsonData", [](GameApi& a) { return a.getLastFriendsScoresJsonData(); }, "",
         [](GameApi& a) { a.setLastFriendsScoresJsonData("{\"data\":[]}"); }, "{\"data\":[]}"},
        {"myFacebookUserId", [](GameApi& a) { return a.getMyFacebookUserId(); }, "",
         [](GameApi& a) { a.setMyFacebookUserId("1002"); }, "1002"},
        {"dailyWord", [](GameApi& a) { return a.getDailyWord(); }, "",
         [](GameApi& a) { a.setDailyWord("MOO"); }, "MOO"},
        // The game never writes the sentence; the platform may.
        {"sentence", [](GameApi& a) { return a.getSentence(); }, "",
         [](GameApi& a) { a.setValueForKey("sentence", "Moo!"); }, "Moo!"},
        {"mission_eMissionRun100Meters",
         [](GameApi& a) { return text(a.getMissionPassed(eMissionRun100Meters)); }, "false",
         [](GameApi& a) { a.setMissionPassed(eMissionRun100Meters, true); }, "true"},
    };
}

// Builds one entry for each good under "item_" and its number, so the numbers are part of the
// saved data: renumbering the enumerators would hand a player's stock to other goods.
std::vector<StoredKey> goodsKeys()
{
    std::vector<StoredKey> keys;
    // The goods a fresh install already owns; all the others start at 0.
    const std::map<int, std::string> owned = {{eItemBoost, "5"}, {eItemNipples, "3"}, {eItemSaveMe, "2"}};
    for (int number = 0; number < kVirtualGoodItemCount; ++number) {
        auto item = static_cast<VirtualGoodItem>(number);
        auto fresh = owned.count(number) ? owned.at(number) : "0";
        // The lambdas run long after this loop has ended, so they capture item by value; a
        // reference would point to a variable that no longer exists.
        keys.push_back({"item_" + std::to_string(number),
                        [item](GameApi& a) { return std::to_string(a.getItemCount(item)); }, fresh,
                        [item](GameApi& a) { a.setItemCount(item, 7); }, "7"});
    }
    return keys;
}

TEST_F(GameApiSettingsTest, FreshInstallReadsTheDefaultOfEveryKeyWithoutWriting)
{
    auto keys = namedKeys();
    auto goods = goodsKeys();
    keys.insert(keys.end(), goods.begin(), goods.end());
    for (const StoredKey& key : keys) {
        EXPECT_EQ(key.read(api), key.freshValue) << key.key;
    }
    // Reading a default must not store it: a key appears only once it is written.
    EXPECT_TRUE(activity.values.empty());
}

TEST_F(GameApiSettingsTest, EveryKeyIsWrittenInItsEncodingAndReadBack)
{
    auto keys = namedKeys();
    auto goods = goodsKeys();
    keys.insert(keys.end(), goods.begin(), goods.end());
    for (const StoredKey& key : keys) {
        key.write(api);
        EXPECT_EQ(activity.values[key.key], key.storedText) << key.key;
        EXPECT_EQ(key.read(api), key.storedText) << key.key;
    }
    // Equal sizes show that no two table entries share a key and that no write left a second key
    // behind.
    EXPECT_EQ(activity.values.size(), keys.size());
}

TEST_F(GameApiSettingsTest, EveryReadAsksTheStoreAgain)
{
    // Changes the store behind GameApi's back, which a cached balance would miss.
    activity.values["coinsBalance"] = "10";
    EXPECT_EQ(api.getCoinsBalance(), 10);
    activity.values["coinsBalance"] = "20";
    EXPECT_EQ(api.getCoinsBalance(), 20);
    activity.values.erase("coinsBalance");
    EXPECT_EQ(api.getCoinsBalance(), 1000);
    // Three reads, three calls to the activity: each read asks exactly once.
    EXPECT_EQ(activity.calls.size(), 3u);
}

TEST_F(GameApiSettingsTest, AStoredZeroCountIsNotReplacedByTheDefault)
{
    // The default for boosts is 5, so reading 0 as "nothing stored" would refill the stock as soon
    // as a player used the last one.
    api.setItemCount(eItemBoost, 0);
    EXPECT_EQ(api.getItemCount(eItemBoost), 0);
    EXPECT_EQ(activity.values["item_15"], "0");
}

TEST_F(GameApiSettingsTest, AnUnreachableStoreReadsDefaultsAndLosesWrites)
{
    // Writes are dropped silently and are not kept in memory: the reads below give 1000, true and
    // 2, not the values just set.
    activity.reachable = false;
    api.setCoinsBalance(5);
    api.setSoundsOn(false);
    api.setItemCount(eItemSaveMe, 9);
    EXPECT_EQ(api.getCoinsBalance(), 1000);
    EXPECT_TRUE(api.getSoundsOn());
    EXPECT_EQ(api.getItemCount(eItemSaveMe), 2);
}

// A row with valid set to false expects the default of the reader, so its value is ignored. The
// stored range is 32 bits for both readers: 2147483648 is refused as a long too, even where long
// could hold it.
struct IntegerCase {
    const char* stored;
    bool valid;
    long long value; // when valid
};

// Texts as "%d" writes them, and texts no writer of this game produces.
const IntegerCase kIntegerCases[] = {
    {"0", true, 0},
    {"-5", true, -5},
    {"+12", true, 12},
    {"007", true, 7},
    {"2147483647", true, INT_MAX},
    {"-2147483648", true, INT_MIN},
    {"2147483648", false, 0},
    {"-2147483649", false, 0},
    {"99999999999999999999999", false, 0},
    {"12abc", false, 0},
    {"abc", false, 0},
    {"", false, 0},
    {"-", false, 0},
    {" 12", false, 0},
    {"12 ", false, 0},
    {"1e3", false, 0},
    {"0x10", false, 0},
    {"4.5", false, 0},
};

TEST_F(GameApiSettingsTest, IntegersParseOnlyWholeDecimalTextInRangeElseTheDefaultWithALogLine)
{
    for (const IntegerCase& c : kIntegerCases) {
        // Created anew for each text, so the counts below belong to that text alone.
        engine::testing::LogCapture log;
        activity.values["gamesPlayed"] = c.stored;
        activity.values["highScore"] = c.stored;
        // The two defaults differ from each other and from every valid value in the table, so a
        // fallback cannot be mistaken for a parsed number. "12abc" must give 77 and 88, not 12.
        int integer = api.getIntegerForKey("gamesPlayed", 77);
        long number = api.getLongForKey("highScore", 88);
        EXPECT_EQ(integer, c.valid ? c.value : 77) << '"' << c.stored << '"';
        EXPECT_EQ(number, c.valid ? c.value : 88) << '"' << c.stored << '"';
        // Each reader reports a bad text once with its own wording, and stays quiet for a good
        // one.
        EXPECT_EQ(log.count("is not an int"), c.valid ? 0u : 1u) << '"' << c.stored << '"';
        EXPECT_EQ(log.count("is not a long"), c.valid ? 0u : 1u) << '"' << c.stored << '"';
    }
}

TEST_F(GameApiSettingsTest, ADamagedCoinBalanceReadsAsTheStartingCoins)
{
    for (const char* stored : {"", "lots", "1000coins"}) {
        activity.values["coinsBalance"] = stored;
        // Damage counts like a missing balance: the player gets the starting 1000 coins, not 0.
        EXPECT_EQ(api.getCoinsBalance(), 1000) << '"' << stored << '"';
    }
}

TEST_F(GameApiSettingsTest, IntegerLimitsRoundTrip)
{
    // Includes both ends of the range, where a sign or overflow mistake in writing or parsing
    // would show first.
    for (int value : {INT_MIN, -1, 0, 1, INT_MAX}) {
        api.setIntegerForKey("animalsSaved", value);
        EXPECT_EQ(activity.values["animalsSaved"], std::to_string(value));
        EXPECT_EQ(api.getAnimalsSaved(), value);
        api.setLongForKey("totalDistance", value);
        EXPECT_EQ(api.getTotalDistance(), value);
    }
}

TEST_F(GameApiSettingsTest, LongsBeyondThirtyTwoBitsAreSaturatedWhenWritten)
{
    // With a 32-bit long the arguments below would be cut down on the way into the setter, so
    // there would be nothing left to saturate.
    if (sizeof(long) <= 4) GTEST_SKIP() << "long has 32 bits here";
    engine::testing::LogCapture log;
    // Cutting off the upper bits would store an unrelated number. The nearest limit is stored
    // instead, upper or lower by sign, with one log line for each write.
    api.setCoinsBalance(5000000000L);
    EXPECT_EQ(activity.values["coinsBalance"], "2147483647");
    api.setTotalDistance(-5000000000L);
    EXPECT_EQ(activity.values["totalDistance"], "-2147483648");
    EXPECT_EQ(log.count("does not fit the stored range"), 2u);
    EXPECT_EQ(api.getCoinsBalance(), INT32_MAX);
}

TEST_F(GameApiSettingsTest, BoolsReadOnlyExactTrueOrFalseElseTheDefaultWithALogLine)
{
    struct BoolCase {
        const char* stored;
        int value; // -1: not a bool
    };
    const BoolCase cases[] = {{"true", 1}, {"false", 0}, {"TRUE", -1},  {"False", -1}, {"1", -1},
                              {"0", -1},   {"", -1},     {"true ", -1}, {"yes", -1}};
    for (const BoolCase& c : cases) {
        // Both defaults are needed to expose a wrong parse: if "1" were read as true, the test
        // with default true would still pass, and only default false would fail.
        for (bool defaultValue : {false, true}) {
            engine::testing::LogCapture log;
            activity.values["soundsOn"] = c.stored;
            bool expected = c.value < 0 ? defaultValue : c.value == 1;
            EXPECT_EQ(api.getBoolForKey("soundsOn", defaultValue), expected) << '"' << c.stored << '"';
            EXPECT_EQ(log.count("is not a bool"), c.value < 0 ? 1u : 0u) << '"' << c.stored << '"';
        }
    }
}

TEST_F(GameApiSettingsTest, StringsAreStoredUnchanged)
{
    // Covers empty text, outer spaces, a line break, bytes beyond ASCII and quotes: nothing may be
    // trimmed, escaped or taken as missing.
    const std::string texts[] = {"", " padded ", "line\nbreak", "\xF0\x9F\x90\x84 cow", "{\"data\":[1,2]}"};
    for (const std::string& value : texts) {
        api.setMyFacebookUserId(value);
        EXPECT_EQ(activity.values["myFacebookUserId"], value);
        EXPECT_EQ(api.getMyFacebookUserId(), value);
    }
}

} // namespace
