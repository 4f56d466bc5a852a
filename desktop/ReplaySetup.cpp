/*
 * Settles the host options that must be fixed before a recorded or replayed run starts.
 * prepareReplayOptions looks at the replay path first, so when both paths are set the replay wins
 * and the recording branch is not reached. On a replay it also points dataDir at a new temporary
 * folder and raises temporaryDataDir, the flag removeTemporaryDataDir requires before it deletes a
 * folder.
 */
#include "desktop/ReplaySetup.h"

#include "desktop/HostOptions.h"
#include "desktop/ReplayFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace desktop {

std::string localDayText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[48];
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 print as 2026-12.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

void removeTemporaryDataDir(const HostOptions& options)
{
    if (!options.temporaryDataDir || options.dataDir.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(options.dataDir, ignored);
}

bool prepareReplayOptions(HostOptions& options, std::string& error)
{
    if (!options.replayPath.empty()) {
        ReplayFile file;
        if (!file.load(options.replayPath, error)) return false;
        const ReplayFile::Header& header = file.header;
        options.seed = header.seed;
        options.seedGiven = true;
        options.start = header.screen;
        options.width = header.width;
        options.height = header.height;
        options.fixedStep = header.step;
        options.calendarDay = header.day;
        // The replay plays on a copy of the stored values it began with: the player's own
        // progress is neither read nor changed.
        std::string folder = (std::filesystem::temp_directory_path() / "hoplark-replay-XXXXXX").string();
        // mkdtemp creates the folder and writes its real name over the six X characters, so the
        // path is usable only after this succeeds.
        if (!mkdtemp(folder.data())) {
            error = "no temporary folder for the replay's data (" + std::string(std::strerror(errno)) + ")";
            return false;
        }
        options.dataDir = folder;
        options.temporaryDataDir = true;
        return true;
    }
    if (!options.recordPath.empty()) {
        if (!options.seedGiven) {
            // The remainder keeps the seed between 0 and 2147483646, which fits a 32-bit long.
            options.seed = static_cast<long>(std::time(nullptr) % 2147483647L);
            options.seedGiven = true;
        }
        if (options.calendarDay.empty()) options.calendarDay = localDayText();
    }
    return true;
}

} // namespace desktop
