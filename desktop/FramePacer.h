#pragma once

namespace desktop {

// Keeps frames at the director's interval by the clock, whatever the display's refresh rate:
// each frame has a start time one interval after the previous one; the loop waits for it.
// When the loop falls more than a frame behind it starts afresh instead of rushing to catch
// up. Times are in seconds on any steady clock.
class FramePacer {
public:
    explicit FramePacer(double interval = 1.0 / 60.0) : mInterval(interval > 0.0 ? interval : 1.0 / 60.0) {}

    void setInterval(double interval);
    double getInterval() const { return mInterval; }

    // A frame starts at `now`: returns the time it covers (since the previous start; the
    // interval for the first frame), never more than kMaxFrameTime.
    double startFrame(double now);
    // How long to wait at `now` before the next frame may start.
    double timeUntilNextFrame(double now) const;
    // The loop was away (paused, in the background): the next frame counts as a first one.
    void restart() { mStarted = false; }

    static constexpr double kMaxFrameTime = 0.25;

private:
    double mInterval;
    double mLastStart = 0.0;
    double mNextStart = 0.0;
    bool mStarted = false;
};

} // namespace desktop
