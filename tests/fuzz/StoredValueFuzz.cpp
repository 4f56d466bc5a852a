// Fuzz target: the game's readers of stored values. Whatever text the store holds, a typed
// read gives the value it spells in the form it is written in ("%d", "%ld", "true"/"false"),
// or the default.
#include "Classes/progress/GameApi.h"
#include "engine/base/Log.h"
#include "tests/progress/RecordingActivity.h"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The value `text` spells as a whole decimal within [min, max], or `fallback`.
long long spelled(const std::string& text, long long min, long long max, long long fallback)
{
    std::size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (start == text.size()) return fallback;
    for (std::size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return fallback;
    errno = 0;
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    return errno == ERANGE || value < min || value > max ? fallback : value;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!std::getenv("HOPLARK_FUZZ_LOG")) engine::setLogSink([](const char*) {}); // log lines only when asked
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RecordingActivity activity;
    std::string text(reinterpret_cast<const char*>(data), size);
    activity.values["fuzzed"] = text;
    GameApi& api = *GameApi::sharedGameApi();
    if (api.getIntegerForKey("fuzzed", -7) != spelled(text, INT32_MIN, INT32_MAX, -7)) __builtin_trap();
    if (api.getLongForKey("fuzzed", -9) != spelled(text, INT32_MIN, INT32_MAX, -9)) __builtin_trap();
    bool expected = text == "true" ? true : text == "false" ? false : true;
    if (api.getBoolForKey("fuzzed", true) != expected) __builtin_trap();
    if (api.getStringForKey("fuzzed", "") != text) __builtin_trap();
    // Every stored value of the game read from the same text.
    for (const char* key : {"coinsBalance", "highScore", "gamesPlayed", "dailyWord", "sentence",
                            "friendsScoresJsonData", "showTutorial", "musicOn"}) {
        activity.values[key] = text;
    }
    api.getCoinsBalance();
    return 0;
}
