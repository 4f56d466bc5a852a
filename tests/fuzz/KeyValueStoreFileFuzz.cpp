// Fuzz target: the desktop store opening a save file of any content. Whatever the file holds,
// the store opens (a damaged file is moved aside), answers reads, and keeps what it is given.
#include "desktop/activity/SqliteKeyValueStore.h"
#include "engine/base/Log.h"
#include "tests/fuzz/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!std::getenv("HOPLARK_FUZZ_LOG")) engine::setLogSink([](const char*) {}); // log lines only when asked
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = fuzz::scratchPath("store.sqlite");
    for (const char* suffix : {"", "-wal", "-shm", ".damaged-1", ".damaged-1-wal"})
        std::filesystem::remove(path + suffix);
    fuzz::writeScratch(path, data, size);
    {
        SqliteKeyValueStore store;
        if (!store.open(path)) __builtin_trap();
        std::string value;
        store.get("coinsBalance", value);
        if (!store.set("coinsBalance", "1234")) __builtin_trap();
        if (!store.get("coinsBalance", value) || value != "1234") __builtin_trap();
    }
    SqliteKeyValueStore again;
    std::string value;
    if (!again.open(path) || !again.get("coinsBalance", value) || value != "1234") __builtin_trap();
    return 0;
}
