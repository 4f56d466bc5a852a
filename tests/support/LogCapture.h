#pragma once

#include <string>
#include <vector>

namespace engine::testing {

// Collects the engine's log lines while it lives (one capture at a time) and restores the
// default sink afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const;
    // Whether some line contains `text`.
    bool contains(const std::string& text) const;
    // How many lines contain `text`.
    std::size_t count(const std::string& text) const;
    void clear();
};

} // namespace engine::testing
