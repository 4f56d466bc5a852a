#pragma once

#include "desktop/ReplayFile.h"

#include <cstddef>
#include <string>

namespace desktop {

// Plays a loaded replay: hands out its inputs at their frames and compares the replayed run's
// state digest each second with the recorded one.
class ReplayPlayer {
public:
    explicit ReplayPlayer(ReplayFile file) : mFile(std::move(file)) {}

    const ReplayFile::Header& header() const { return mFile.header; }
    long endFrame() const { return mFile.endFrame; }

    // The next input recorded at `frame` or before that was not handed out yet.
    bool nextDue(long frame, ReplayEvent& event);
    // The replayed state after `second` of game time, at `frame`: false with a message naming
    // the frame and the second when it differs from the recording.
    bool check(long frame, long second, const std::string& digest, std::string& error);
    // After the last frame: false with a message when a recorded second was never reached.
    bool checkedAll(long frame, std::string& error) const;

private:
    ReplayFile mFile;
    std::size_t mNextEvent = 0;
    std::size_t mNextCheck = 0;
};

} // namespace desktop
