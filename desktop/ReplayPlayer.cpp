/*
 * Walks the file's events and checks with two cursors that move forward only, relying on the
 * ascending order parse() enforced.
 */
#include "desktop/ReplayPlayer.h"

namespace desktop {

// Hands out one input per call, so a caller repeats it until false to get all those due at a
// frame. Comparing with "later than" lets inputs of a skipped frame still come out, in file order.
bool ReplayPlayer::nextDue(long frame, ReplayEvent& event)
{
    if (mNextEvent >= mFile.events.size() || mFile.events[mNextEvent].frame > frame) return false;
    event = mFile.events[mNextEvent++];
    return true;
}

bool ReplayPlayer::check(long frame, long second, const std::string& digest, std::string& error)
{
    // Seconds the recording has no digest for (it stopped before them) are not compared.
    if (mNextCheck < mFile.checks.size() && mFile.checks[mNextCheck].second < second) {
        const ReplayFile::Check& missed = mFile.checks[mNextCheck];
        error = "the recording's second " + std::to_string(missed.second) + " (frame " +
                std::to_string(missed.frame) + ") was not reached at that frame";
        return false;
    }
    // A later recorded second waits for its turn: with seconds 1 and 3 in the file, second 2
    // passes unchecked.
    if (mNextCheck >= mFile.checks.size() || mFile.checks[mNextCheck].second != second) return true;
    const ReplayFile::Check& recorded = mFile.checks[mNextCheck++];
    // The frame is compared first, as digests taken at different frames would not describe the
    // same moment.
    if (recorded.frame != frame) {
        error = "second " + std::to_string(second) + " ended at frame " + std::to_string(frame) +
                ", in the recording at frame " + std::to_string(recorded.frame);
        return false;
    }
    if (recorded.digest != digest) {
        error = "the state differs from the recording at frame " + std::to_string(frame) + " (second " +
                std::to_string(second) + "): recorded " + recorded.digest + ", replayed " + digest;
        return false;
    }
    return true;
}

bool ReplayPlayer::checkedAll(long frame, std::string& error) const
{
    if (mNextCheck >= mFile.checks.size()) return true;
    const ReplayFile::Check& missed = mFile.checks[mNextCheck];
    error = "the replay stopped at frame " + std::to_string(frame) + " before second " +
            std::to_string(missed.second) + " (frame " + std::to_string(missed.frame) + ") was checked";
    return false;
}

} // namespace desktop
