/*
 * Ties recording and replaying to the host's frame loop. load() creates a player and begin() a
 * recorder, each if its path is set; without them the calls made per frame do nothing. load()
 * comes before begin(), and frameStepped() counts game frames to know when a second is over.
 * finish() closes the run and gives its verdict, in which an earlier mismatch still counts.
 */
#include "desktop/ReplaySession.h"

#include "desktop/HostOptions.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace desktop {

bool ReplaySession::load(const HostOptions& options, std::string& error)
{
    if (options.replayPath.empty()) return true;
    ReplayFile file;
    if (!file.load(options.replayPath, error)) return false;
    mStep = file.header.step;
    // Rounded to whole frames: a step of 0.0167 gives 59.88, so a second is 60 frames.
    mFramesPerSecond = std::max(1L, std::lround(1.0 / mStep));
    mPlayer = std::make_unique<ReplayPlayer>(std::move(file));
    return true;
}

const std::map<std::string, std::string>& ReplaySession::replayedStoredValues() const
{
    // Lives as long as the program, so a reference can be returned without a player.
    static const std::map<std::string, std::string> kNone;
    return mPlayer ? mPlayer->header().stored : kNone;
}

bool ReplaySession::begin(const HostOptions& options, const std::string& screen, double step,
                          std::string& error)
{
    if (!options.recordPath.empty()) {
        ReplayFile::Header header;
        header.seed = options.seed;
        header.screen = screen;
        header.width = options.width;
        header.height = options.height;
        header.step = options.fixedStep > 0.0 ? options.fixedStep : step;
        header.day = options.calendarDay;
        // Moved out, so mStored no longer holds the values after this.
        header.stored = std::move(mStored);
        mRecorder = std::make_unique<ReplayRecorder>();
        if (!mRecorder->open(options.recordPath, header, error)) {
            // Dropped so that record() and frameStepped() do not take the session for a recording
            // one.
            mRecorder.reset();
            return false;
        }
        mStep = header.step;
    } else {
        return true;
    }
    // A step of 3 seconds would round to 0 frames; the minimum of 1 keeps the % in frameStepped()
    // from dividing by zero.
    mFramesPerSecond = std::max(1L, std::lround(1.0 / mStep));
    return true;
}

void ReplaySession::record(ReplayEvent event, long frame)
{
    if (!mRecorder) return;
    // The frame passed in replaces whatever the event carried; the event is a copy, so the
    // caller's stays as it was.
    event.frame = frame;
    mRecorder->record(event);
}

bool ReplaySession::nextDue(long frame, ReplayEvent& event)
{
    return mPlayer && mPlayer->nextDue(frame, event);
}

bool ReplaySession::frameStepped(long frame, const std::function<std::string()>& digest)
{
    if (!mRecorder && !mPlayer) return true;
    // Counts its own calls, not `frame`: at 60 frames per second the 60th call completes second 1,
    // whatever number the frame has. The digest is computed just on such calls.
    if (++mGameFrames % mFramesPerSecond != 0) return true;
    ReplayFile::Check check;
    check.frame = frame;
    check.second = mGameFrames / mFramesPerSecond;
    check.digest = digest();
    if (mRecorder) {
        mRecorder->recordCheck(check);
        return true;
    }
    std::string error;
    if (mPlayer->check(check.frame, check.second, check.digest, error)) return true;
    engine::logError("Replay: %s", error.c_str());
    mFailed = true;
    return false;
}

bool ReplaySession::finish(long frame, bool byPlayer)
{
    // A repeated call returns the same verdict without logging or closing again.
    if (mFinished) return !mFailed;
    mFinished = true;
    if (mRecorder && !mRecorder->finish(frame)) mFailed = true;
    // After a failure that was already logged, no second message follows.
    if (mPlayer && !mFailed) {
        std::string error;
        // With an end frame of 3600, stopping at 1200 is fine when the player did it and a failure
        // when the game ended by itself. Unreached checks are looked at once the end frame is
        // reached, as an early stop naturally leaves some.
        if (byPlayer && frame < mPlayer->endFrame()) {
            engine::log("Replay stopped at frame %ld of %ld", frame, mPlayer->endFrame());
        } else if (frame < mPlayer->endFrame()) {
            engine::logError("Replay: the game ended at frame %ld, the recording at frame %ld", frame,
                             mPlayer->endFrame());
            mFailed = true;
        } else if (!mPlayer->checkedAll(frame, error)) {
            engine::logError("Replay: %s", error.c_str());
            mFailed = true;
        } else {
            engine::log("Replay of %ld frames reached the recorded state every second", frame);
        }
    }
    return !mFailed;
}

} // namespace desktop
