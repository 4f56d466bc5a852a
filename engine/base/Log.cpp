#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
std::atomic<LogSink> gSink{nullptr};
}

void setLogSink(LogSink sink) { gSink.store(sink); }

void log(const char* format, ...)
{
    char line[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (LogSink sink = gSink.load()) {
        sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line);
    }
}

void assertFailed(const char* message, const char* file, const char* function, int line)
{
    log("%s function:%s line:%d", message ? message : "", function, line);
    log("Assert error");
    (void)file;
#ifdef HOPLARK_ASSERT_ABORT
    std::abort();
#endif
}

} // namespace engine
