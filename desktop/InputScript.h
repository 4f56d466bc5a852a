#pragma once

#include "engine/base/Geometry.h"

#include <cstddef>
#include <string>
#include <vector>

namespace desktop {

// Timed input for unattended runs. One event per line, "TIME EVENT [ARGUMENTS]", times in
// seconds from the start on the host's clock (simulated in headless runs), points in the
// game's view (y up from the bottom left); '#' starts a comment:
//
//   0.50 down 400 240        touch (finger 0 unless a fourth number names another)
//   0.60 move 420 240
//   0.70 up 420 240
//   0.80 cancel 420 240
//   1.00 key back            press and release: back, menu, up, down, left, right, space,
//   1.20 keydown up          enter, tab, a..z, 0..9, f1..f12
//   1.40 keyup up
//   2.00 background          the application goes to the background, and comes back
//   3.00 foreground
//   4.00 lose-context        drop and re-create the GL context
//   9.00 quit
class InputScript {
public:
    enum class Kind {
        eTouchDown,
        eTouchMove,
        eTouchUp,
        eTouchCancel,
        eKey,
        eKeyDown,
        eKeyUp,
        eBackground,
        eForeground,
        eLoseContext,
        eQuit
    };
    struct Event {
        double time = 0.0;
        Kind kind = Kind::eQuit;
        engine::Vec2 point;
        int touchId = 0;
        int keyCode = 0; // engine key code
    };

    // False with "LINE: message" in `error` for the first bad line; nothing is kept then.
    bool parse(const std::string& text, std::string& error);
    bool loadFile(const std::string& path, std::string& error);

    // The events due at `now` that were not handed out yet, in time order.
    std::vector<Event> takeDue(double now);
    bool finished() const { return mNext >= mEvents.size(); }
    const std::vector<Event>& events() const { return mEvents; }

    // "back", "f9", "a" ... to an engine key code; 0 when unknown.
    static int keyCodeFromName(const std::string& name);

private:
    std::vector<Event> mEvents;
    std::size_t mNext = 0;
};

} // namespace desktop
