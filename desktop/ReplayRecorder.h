#pragma once

#include "desktop/ReplayFile.h"

#include <cstdio>
#include <string>

namespace desktop {

// Writes a replay file as the run goes: the header at once, then each input and each second's
// state digest as they come, and the end line when the run stops. Lines go out as written, so
// a recording cut short by a crash keeps what came before (and is refused as cut short).
class ReplayRecorder {
public:
    ReplayRecorder() = default;
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // False with the reason in `error` when the file cannot be written.
    bool open(const std::string& path, const ReplayFile::Header& header, std::string& error);
    bool isOpen() const { return mFile != nullptr; }
    void record(const ReplayEvent& event);
    void recordCheck(const ReplayFile::Check& check);
    // Writes the end line and closes the file; false when any line could not be written.
    bool finish(long frame);
    bool failed() const { return mFailed; }

private:
    void write(const std::string& line);

    std::FILE* mFile = nullptr;
    std::string mPath;
    bool mFailed = false;
};

} // namespace desktop
