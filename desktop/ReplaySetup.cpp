#include "desktop/ReplaySetup.h"

#include "desktop/HostOptions.h"
#include "desktop/ReplayFile.h"

#include <cstdio>
#include <ctime>

namespace desktop {

std::string localDayText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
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
        return true;
    }
    if (!options.recordPath.empty()) {
        if (!options.seedGiven) {
            options.seed = static_cast<long>(std::time(nullptr) % 2147483647L);
            options.seedGiven = true;
        }
        if (options.calendarDay.empty()) options.calendarDay = localDayText();
    }
    return true;
}

} // namespace desktop
