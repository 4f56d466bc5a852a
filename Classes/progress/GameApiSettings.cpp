// Typed stored values: settings, statistics, coins, goods, texts and mission flags.
#include "Classes/progress/GameApi.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Stored longs keep to 32 bits: the save format is the same on every platform.
constexpr long kStoredLongMin = INT32_MIN;
// On platforms where long has 64 bits the range is still the 32-bit one: setLongForKey clamps to
// it before writing and getLongForKey refuses stored text beyond it, so both must keep using the
// same pair of limits.
constexpr long kStoredLongMax = INT32_MAX;

// Enough of a corrupt stored text to recognise it in the log.
std::string excerpt(const std::string& text)
{
    // A text of 40 characters is shown whole; one of 41 is cut to its first 40 plus "...", so a
    // logged value never exceeds 43 characters.
    constexpr std::size_t kMaxShown = 40;
    if (text.size() <= kMaxShown) return text;
    return text.substr(0, kMaxShown) + "...";
}

// Decimal text as written with "%d"/"%ld": an optional sign and digits, nothing else, within
// [min, max]. Anything else (empty, junk, trailing text, out of range) is refused.
bool parseStoredInteger(const std::string& text, long long min, long long max, long long& out)
{
    // The sign is skipped only for the digit check; strtoll below parses the text from its
    // beginning and applies the sign itself. With empty text, or a lone "-", start equals the size
    // and the text is refused.
    std::size_t start = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (start == text.size()) return false;
    // Checking every character first matters because strtoll alone would accept leading blanks and
    // stop quietly at trailing junk: " 12" and "12abc" are both refused here.
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    // strtoll sets errno on overflow but does not clear it on success, so a leftover ERANGE from
    // an earlier call would otherwise make a good value look out of range.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno == ERANGE || *end != '\0' || value < min || value > max) return false;
    // The result is written only on success; after a refusal the caller's variable keeps what it
    // held.
    out = value;
    return true;
}

// The key contains the enumerator's number, so renumbering an item would make the game look up its
// stored count under another key. The longest result, "item_" plus an 11-character int, fits the
// buffer easily.
std::string itemKey(const VirtualGoodItem& item)
{
    char key[32];
    std::snprintf(key, sizeof key, "item_%d", static_cast<int>(item));
    return key;
}

// These names are the keys of the saved data. Changing one makes its getter miss the value already
// stored and return the default, as if the player had never set it.
const char* const kShowRate = "showRate";
const char* const kUseFacebook = "useFacebook";
const char* const kAskUseFacebook = "askUseFacebook";
const char* const kShowTutorial = "showTutorial";
const char* const kSoundsOn = "soundsOn";
const char* const kMusicOn = "musicOn";
const char* const kGamesPlayed = "gamesPlayed";
const char* const kItemsBought = "itemsBought";
const char* const kAnimalsSaved = "animalsSaved";
const char* const kLongestDistance = "longestDistance";
const char* const kTotalDistance = "totalDistance";
const char* const kHighScore = "highScore";
const char* const kHighScoreFlappy = "highScoreFlappy";
const char* const kCoinsBalance = "coinsBalance";
const char* const kFriendsScoresJsonData = "friendsScoresJsonData";
const char* const kMyFacebookUserId = "myFacebookUserId";
const char* const kDailyWord = "dailyWord";
const char* const kSentence = "sentence";

// This is the balance reported while none is stored, or when the stored text cannot be parsed. A
// stored "0" is a real balance and stays 0.
constexpr long kStartingCoins = 1000;

} // namespace

// ---- typed values

bool GameApi::getBoolForKey(const std::string& key, bool defaultValue)
{
    std::string text;
    // A missing key is normal on a new save, so the default is returned without a warning and is
    // not written back. The warning further down is kept for text that exists but cannot be
    // understood.
    if (!getValueForKey(key, text)) return defaultValue;
    // Only the exact words written by setBoolForKey count: "1" or "TRUE" gives a warning and the
    // default.
    if (text == "true") return true;
    if (text == "false") return false;
    engine::logWarning("GameApi: stored value of %s is not a bool (\"%s\"), using %s", key.c_str(),
                       excerpt(text).c_str(), defaultValue ? "true" : "false");
    return defaultValue;
}

// Returns the stored number only if the whole text is an integer within 32 bits. "-7" gives -7,
// while "2147483648" is one too large and gives the default with a warning, never a wrapped or
// clamped number.
int GameApi::getIntegerForKey(const std::string& key, int defaultValue)
{
    std::string text;
    if (!getValueForKey(key, text)) return defaultValue;
    long long value = 0;
    if (parseStoredInteger(text, INT32_MIN, INT32_MAX, value)) return static_cast<int>(value);
    engine::logWarning("GameApi: stored value of %s is not an int (\"%s\"), using %d", key.c_str(),
                       excerpt(text).c_str(), defaultValue);
    return defaultValue;
}

// Works like getIntegerForKey, with the stored range as its limits even where long is wider. An
// out-of-range text is refused rather than clamped, which is why the setter has to clamp before it
// writes.
long GameApi::getLongForKey(const std::string& key, long defaultValue)
{
    std::string text;
    if (!getValueForKey(key, text)) return defaultValue;
    long long value = 0;
    if (parseStoredInteger(text, kStoredLongMin, kStoredLongMax, value)) return static_cast<long>(value);
    engine::logWarning("GameApi: stored value of %s is not a long (\"%s\"), using %ld", key.c_str(),
                       excerpt(text).c_str(), defaultValue);
    return defaultValue;
}

// Text has no invalid form, so whatever is stored is returned unchecked; the default stands in
// only when the lookup finds no value.
std::string GameApi::getStringForKey(const std::string& key, const std::string& defaultValue)
{
    std::string text;
    if (!getValueForKey(key, text)) return defaultValue;
    return text;
}

void GameApi::setBoolForKey(const std::string& key, bool value)
{
    setValueForKey(key, value ? "true" : "false");
}

void GameApi::setIntegerForKey(const std::string& key, int value)
{
    // The longest int, "-2147483648", needs 11 characters and the terminator, so 16 bytes are
    // enough.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    setValueForKey(key, text);
}

void GameApi::setLongForKey(const std::string& key, long value)
{
    // A value outside the range would be written but then refused on reading, and the player would
    // fall back to the default. Clamping keeps the nearest storable value instead: with a 64-bit
    // long, 3000000000 is stored as 2147483647.
    if (value < kStoredLongMin || value > kStoredLongMax) {
        long saturated = value < kStoredLongMin ? kStoredLongMin : kStoredLongMax;
        engine::logWarning("GameApi: %ld does not fit the stored range of %s, storing %ld", value,
                           key.c_str(), saturated);
        value = saturated;
    }
    char text[24];
    std::snprintf(text, sizeof text, "%ld", value);
    setValueForKey(key, text);
}

void GameApi::setStringForKey(const std::string& key, const std::string& value)
{
    setValueForKey(key, value);
}

// ---- settings

bool GameApi::getShowRate()
{
    return getBoolForKey(kShowRate, true);
}
void GameApi::setShowRate(bool value)
{
    setBoolForKey(kShowRate, value);
}
bool GameApi::getUseFacebook()
{
    // Off until a value is stored, unlike the other switches in this section, which start as true.
    return getBoolForKey(kUseFacebook, false);
}
void GameApi::setUseFacebook(bool value)
{
    setBoolForKey(kUseFacebook, value);
}
bool GameApi::getAskUseFacebook()
{
    return getBoolForKey(kAskUseFacebook, true);
}
void GameApi::setAskUseFacebook(bool value)
{
    setBoolForKey(kAskUseFacebook, value);
}
bool GameApi::getShowTutorial()
{
    return getBoolForKey(kShowTutorial, true);
}
void GameApi::setShowTutorial(bool value)
{
    setBoolForKey(kShowTutorial, value);
}
bool GameApi::getSoundsOn()
{
    return getBoolForKey(kSoundsOn, true);
}
void GameApi::setSoundsOn(bool value)
{
    setBoolForKey(kSoundsOn, value);
}
bool GameApi::getMusicOn()
{
    return getBoolForKey(kMusicOn, true);
}
void GameApi::setMusicOn(bool value)
{
    setBoolForKey(kMusicOn, value);
}

// ---- statistics

int GameApi::getGamesPlayed()
{
    // Statistics start at 0 when nothing is stored. The setters replace the value rather than add
    // to it, so a caller that counts, such as RunStatistics::recordRun, reads, adds and writes
    // back.
    return getIntegerForKey(kGamesPlayed, 0);
}
void GameApi::setGamesPlayed(int value)
{
    setIntegerForKey(kGamesPlayed, value);
}
int GameApi::getItemsBought()
{
    return getIntegerForKey(kItemsBought, 0);
}
void GameApi::setItemsBought(int value)
{
    setIntegerForKey(kItemsBought, value);
}
int GameApi::getAnimalsSaved()
{
    return getIntegerForKey(kAnimalsSaved, 0);
}
void GameApi::setAnimalsSaved(int value)
{
    setIntegerForKey(kAnimalsSaved, value);
}
long GameApi::getLongestDistance()
{
    return getLongForKey(kLongestDistance, 0);
}
void GameApi::setLongestDistance(long value)
{
    // No comparison with the old record happens here; a smaller value would overwrite it. The
    // caller checks first, as recordRun does.
    setLongForKey(kLongestDistance, value);
}
long GameApi::getTotalDistance()
{
    return getLongForKey(kTotalDistance, 0);
}
void GameApi::setTotalDistance(long value)
{
    setLongForKey(kTotalDistance, value);
}
long GameApi::getHighScore()
{
    return getLongForKey(kHighScore, 0);
}
void GameApi::setHighScore(long value)
{
    // Also stored without comparison; RunStatistics::recordHighScore is where a lower or equal
    // score is turned away.
    setLongForKey(kHighScore, value);
}
long GameApi::getHighScoreFlappy()
{
    return getLongForKey(kHighScoreFlappy, 0);
}
void GameApi::setHighScoreFlappy(long value)
{
    setLongForKey(kHighScoreFlappy, value);
}

// ---- coins and goods

long GameApi::getCoinsBalance()
{
    return getLongForKey(kCoinsBalance, kStartingCoins);
}
void GameApi::setCoinsBalance(long value)
{
    setLongForKey(kCoinsBalance, value);
}

int GameApi::getItemCount(const VirtualGoodItem& item)
{
    // The default depends on the item, so an item with no stored count need not start at zero.
    return getIntegerForKey(itemKey(item), virtualGoodItemDefaultCount(item));
}

void GameApi::setItemCount(const VirtualGoodItem& item, int count)
{
    setIntegerForKey(itemKey(item), count);
}

VirtualGoodItem GameApi::skuToVirtualGood(const std::string& sku)
{
    return virtualGoodItemForSku(sku);
}

std::string GameApi::virtualGoodToSku(const VirtualGoodItem& item)
{
    return virtualGoodItemSku(item);
}

// ---- social and texts

std::string GameApi::getLastFriendsScoresJsonData()
{
    return getStringForKey(kFriendsScoresJsonData, "");
}
void GameApi::setLastFriendsScoresJsonData(const std::string& json)
{
    setStringForKey(kFriendsScoresJsonData, json);
}
std::string GameApi::getMyFacebookUserId()
{
    return getStringForKey(kMyFacebookUserId, "");
}
void GameApi::setMyFacebookUserId(const std::string& userId)
{
    setStringForKey(kMyFacebookUserId, userId);
}

std::string GameApi::getDailyWord()
{
    // This is the same mutex that guards the picture store. It is not recursive, so nothing called
    // while it is held may lock it again; the same holds for the two methods below.
    std::lock_guard<std::mutex> lock(mDataMutex);
    return getStringForKey(kDailyWord, "");
}

void GameApi::setDailyWord(const std::string& word)
{
    std::lock_guard<std::mutex> lock(mDataMutex);
    setStringForKey(kDailyWord, word);
}

std::string GameApi::getSentence()
{
    // LoadingScreenLine::choose reads this text and takes an empty result to mean that a built-in
    // line should be shown.
    std::lock_guard<std::mutex> lock(mDataMutex);
    return getStringForKey(kSentence, "");
}
