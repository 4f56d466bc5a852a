// Fuzz target: the desktop's friends' scores file. A file that is read hands over its whole
// text and a player id; anything else is refused.
#include "desktop/activity/FriendsScoresFile.h"
#include "engine/base/Log.h"
#include "tests/fuzz/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!std::getenv("HOPLARK_FUZZ_LOG")) engine::setLogSink([](const char*) {}); // log lines only when asked
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = fuzz::scratchPath("friends_scores.json");
    fuzz::writeScratch(path, data, size);
    FriendsScoresFile file(path);
    std::string userId, json;
    if (file.read(userId, json)) {
        if (json != std::string(reinterpret_cast<const char*>(data), size)) __builtin_trap();
        if (size > FriendsScoresFile::kMaxBytes) __builtin_trap();
    }
    return 0;
}
