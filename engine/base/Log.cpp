/*
 * Formats printf-style lines and sends each to one destination: the sink if one is set, otherwise
 * standard error when the level reaches the console threshold. The public log functions differ
 * just in the level they hand to write. Sink and threshold are atomics, so one thread may change
 * them while others log.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
std::atomic<LogSink> gSink{nullptr};
std::atomic<LogLevel> gConsoleLevel{LogLevel::Warning};

void write(LogLevel level, const char* format, va_list args)
{
    // Loaded once, so the test and the call below use the same pointer even if another thread
    // swaps the sink in between.
    LogSink sink = gSink.load();
    if (!sink && level < gConsoleLevel.load()) return;
    char line[2048];
    // vsnprintf cuts longer text to 2047 characters and still terminates it.
    std::vsnprintf(line, sizeof line, format, args);
    if (sink) {
        sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line);
    }
}
} // namespace

void setLogSink(LogSink sink)
{
    gSink.store(sink);
}

void setConsoleLogLevel(LogLevel level)
{
    gConsoleLevel.store(level);
}

LogLevel consoleLogLevel()
{
    return gConsoleLevel.load();
}

// A macro, because va_start has to run in the variadic function itself; it relies on the parameter
// being called format.
#define HOPLARK_LOG_AT(level)                                                                                \
    va_list args;                                                                                            \
    va_start(args, format);                                                                                  \
    write(level, format, args);                                                                              \
    va_end(args)

void log(const char* format, ...)
{
    HOPLARK_LOG_AT(LogLevel::Info);
}

void logDebug(const char* format, ...)
{
    HOPLARK_LOG_AT(LogLevel::Debug);
}

void logWarning(const char* format, ...)
{
    HOPLARK_LOG_AT(LogLevel::Warning);
}

void logError(const char* format, ...)
{
    HOPLARK_LOG_AT(LogLevel::Error);
}

#undef HOPLARK_LOG_AT

void assertFailed(const char* message, const char* file, const char* function, int line)
{
    logError("%s function:%s line:%d", message ? message : "", function, line);
    logError("Assert error");
    (void)file;
#ifdef HOPLARK_ASSERT_ABORT
    std::abort();
#endif
}

} // namespace engine
