/*
 * Gathers log lines in one process-wide buffer, since the sink is a plain function with no object
 * to carry; a mutex guards adding, counting and clearing.
 */
#include "tests/support/LogCapture.h"

#include "engine/base/Log.h"

#include <mutex>

namespace engine::testing {

namespace {
std::mutex gMutex;
std::vector<std::string> gLines;

void collect(const char* line)
{
    std::lock_guard<std::mutex> lock(gMutex);
    gLines.emplace_back(line);
}
} // namespace

LogCapture::LogCapture()
{
    clear();
    setLogSink(&collect);
}

LogCapture::~LogCapture()
{
    setLogSink(nullptr);
    clear();
}

const std::vector<std::string>& LogCapture::lines() const
{
    return gLines;
}

bool LogCapture::contains(const std::string& text) const
{
    return count(text) > 0;
}

// Counts lines, not occurrences: a line holding `text` twice adds 1, and an empty `text` matches
// every line.
std::size_t LogCapture::count(const std::string& text) const
{
    std::lock_guard<std::mutex> lock(gMutex);
    std::size_t n = 0;
    for (const std::string& line : gLines)
        n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

void LogCapture::clear()
{
    std::lock_guard<std::mutex> lock(gMutex);
    gLines.clear();
}

} // namespace engine::testing
