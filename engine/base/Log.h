#pragma once

namespace engine {

// printf-style debug log; one line per call (a trailing newline is added).
void log(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Where log lines go; tests capture them. Null restores standard error.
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
