#pragma once

#include "desktop/ReplayEvent.h"
#include "desktop/ReplayPlayer.h"
#include "desktop/ReplayRecorder.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace desktop {

struct HostOptions;

// The host's side of --record and --replay: which of the two runs (if any), the fixed frame
// step both use, the inputs written or handed back by frame, and the state digest written or
// compared at each second of game time.
class ReplaySession {
public:
    // Loads the replay the options name (nothing for a recording or neither).
    bool load(const HostOptions& options, std::string& error);
    // The stored values the replay began with.
    const std::map<std::string, std::string>& replayedStoredValues() const;
    // The stored values a recording begins with, for its header.
    void keepStoredValues(std::map<std::string, std::string> values) { mStored = std::move(values); }
    // Opens the recording the options name. `screen` is the first screen, `step` the frame step
    // a recording is made with.
    bool begin(const HostOptions& options, const std::string& screen, double step, std::string& error);

    bool isRecording() const { return mRecorder != nullptr; }
    bool isReplaying() const { return mPlayer != nullptr; }
    // The seconds of game time each frame stands for; 0 when neither records nor replays.
    double step() const { return mStep; }

    // An input that reached the engine before frame `frame + 1` (recorded when recording).
    void record(ReplayEvent event, long frame);
    // The next replayed input due at `frame`.
    bool nextDue(long frame, ReplayEvent& event);
    // The replay has played every recorded frame.
    bool reachedEnd(long frame) const { return mPlayer && frame >= mPlayer->endFrame(); }

    // A frame of game time was drawn as frame `frame`; at each whole second the digest is
    // recorded or compared. False (logged) when the replay left the recording.
    bool frameStepped(long frame, const std::function<std::string()>& digest);
    // The run stopped after `frame` (`byPlayer`: the window was closed): the recording's end
    // line, or the replay's last checks. False (logged) when the recording could not be
    // written or the replay did not reach the recording's end. Once.
    bool finish(long frame, bool byPlayer);

private:
    std::unique_ptr<ReplayRecorder> mRecorder;
    std::unique_ptr<ReplayPlayer> mPlayer;
    std::map<std::string, std::string> mStored;
    double mStep = 0.0;
    long mFramesPerSecond = 60;
    long mGameFrames = 0;
    bool mFailed = false;
    bool mFinished = false;
};

} // namespace desktop
