#pragma once

#include "desktop/ReplayEvent.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace desktop {

// A recorded run as a text file, one line each:
//
//   hoplark-replay 1                 the format and its version
//   seed 1234                        what srand48 was given
//   screen run                       the first screen
//   view 1280x720                    the game's view in points
//   step 0.016666666666666666        seconds of game time per frame
//   day 2026-12-25                   the calendar day the game saw (the daily word)
//   store coinsBalance =120          each stored value as the run began, key and value
//                                    %-escaped (a space is %20), the value after '='
//   12 touch-down 0 400.5 240        then, in frame order, FRAME EVENT [ARGUMENTS]:
//   12 touch-cancel-all              touch-down, touch-move, touch-up, touch-cancel ID X Y;
//   30 key-down 87                   key-down, key-up CODE (the engine's key code);
//   40 back                          back, menu, background, foreground
//   60 hash 1 0123456789abcdef       the run's state digest after second 1 of game time
//   3600 end                         last: the frame the recording stopped after
//
// Lines starting with '#' are comments. A file that breaks any of this, ends without its
// "end" line or is far larger than a real recording is refused as a whole.
class ReplayFile {
public:
    struct Header {
        long seed = 0;
        std::string screen;
        int width = 0;
        int height = 0;
        double step = 0.0;
        std::string day;
        std::map<std::string, std::string> stored;
    };
    struct Check {
        long frame = 0;
        long second = 0;
        std::string digest; // 16 hex digits, or "none" when no run was on screen
    };

    static constexpr int kVersion = 1;
    static constexpr std::size_t kMaxLineLength = 200;
    static constexpr std::size_t kMaxStoredLineLength = 1024u * 1024u; // a "store" line
    static constexpr std::size_t kMaxFileBytes = 32u * 1024u * 1024u;

    // False with "line N: message" in `error`; nothing is kept then.
    bool parse(const std::string& text, std::string& error);
    bool load(const std::string& path, std::string& error);

    Header header;
    std::vector<ReplayEvent> events;
    std::vector<Check> checks;
    long endFrame = 0;

    // The lines of a file, each ending in a newline.
    static std::string headerText(const Header& header);
    static std::string eventLine(const ReplayEvent& event);
    static std::string checkLine(const Check& check);
    static std::string endLine(long frame);

    // "2026-12-25" to its numbers; false for anything else.
    static bool parseDay(const std::string& text, int& year, int& month, int& dayOfMonth);
};

} // namespace desktop
