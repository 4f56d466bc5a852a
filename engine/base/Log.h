#pragma once

namespace engine {

// How much a log line matters. The console shows the lines at or above its level
// (warnings and errors unless asked for more); a log sink receives every line.
enum class LogLevel { Debug, Info, Warning, Error };

// printf-style log lines; one line per call (a trailing newline is added).
// `log` is for what the system tells about its normal work (info).
void log(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// Step-by-step detail only a developer hunting a fault wants to see.
void logDebug(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// Something is missing or wrong, and the system carries on with a safe default.
void logWarning(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// Something failed: a feature will not work.
void logError(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// The lowest level the console shows (default: LogLevel::Warning).
void setConsoleLogLevel(LogLevel level);
LogLevel consoleLogLevel();

// Where log lines go; tests capture them. Null restores the console (standard error).
using LogSink = void (*)(const char* line);
void setLogSink(LogSink sink);

// Development assertion: logs "%s function:%s line:%d" and "Assert error"
// and carries on (debug builds abort when HOPLARK_ASSERT_ABORT is defined).
void assertFailed(const char* message, const char* file, const char* function, int line);

} // namespace engine

#define ENGINE_ASSERT(condition, message)                                          \
    do {                                                                           \
        if (!(condition)) engine::assertFailed(message, __FILE__, __func__, __LINE__); \
    } while (0)
