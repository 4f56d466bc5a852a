/*
 * Reads and writes the line-based replay text. parse() goes through the version line, the five
 * header keys, the stored values and the frame lines in that order, filling a local ReplayFile
 * that replaces *this once the end line has been seen, so a refused text leaves the object as it
 * was. The writers build lines of the same grammar and share the event names and the %-escaping
 * with the parser, so a change on one side needs its match on the other. load() adds reading from
 * disk and puts the path in front of the message.
 */
#include "desktop/ReplayFile.h"

#include "desktop/TextFiles.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace desktop {

namespace {
using Kind = ReplayEvent::Kind;

struct KindName {
    Kind kind;
    const char* name;
};
// Serves both directions: kindName() looks up the word to write, parse() the kind to read. A kind
// left out here would be written as "?", which parse() refuses as an unknown event.
constexpr KindName kKindNames[] = {
    {Kind::eTouchDown, "touch-down"},
    {Kind::eTouchMove, "touch-move"},
    {Kind::eTouchUp, "touch-up"},
    {Kind::eTouchCancel, "touch-cancel"},
    {Kind::eTouchCancelAll, "touch-cancel-all"},
    {Kind::eKeyDown, "key-down"},
    {Kind::eKeyUp, "key-up"},
    {Kind::eBack, "back"},
    {Kind::eMenu, "menu"},
    {Kind::eBackground, "background"},
    {Kind::eForeground, "foreground"},
};

// Far beyond any real value: a touch id, a key code, a point of the view, the frames of a day.
constexpr long kMaxTouchId = 1023;
constexpr long kMaxKeyCode = 1023;
constexpr double kMaxCoordinate = 1e6;
// Comes to 51,840,000, which fits a 32-bit long. It also bounds the second of a hash line and the
// end frame.
constexpr long kMaxFrame = 60L * 60 * 60 * 24 * 10;
constexpr long kMaxSide = 16384;
constexpr std::size_t kMaxScreenName = 64;
constexpr std::size_t kMaxPathShown = 1024;

const char* kindName(Kind kind)
{
    for (const KindName& entry : kKindNames)
        if (entry.kind == kind) return entry.name;
    return "?";
}

bool isTouch(Kind kind)
{
    return kind == Kind::eTouchDown || kind == Kind::eTouchMove || kind == Kind::eTouchUp ||
           kind == Kind::eTouchCancel;
}

// The whole text must be one decimal number within the bounds; `out` is left alone on failure.
bool toLong(const std::string& text, long minimum, long maximum, long& out)
{
    if (text.empty() || text.size() > 20) return false;
    // strtol sets errno on overflow but does not clear it on success, so an older error would
    // otherwise look like a failure here.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Without any digits `end` stays at the first character, so "x" is refused by the same test as
    // "12x".
    if (errno != 0 || *end != '\0' || value < minimum || value > maximum) return false;
    out = value;
    return true;
}

bool toDouble(const std::string& text, double maximum, double& out)
{
    if (text.empty() || text.size() > 32) return false;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod also reads "nan" and "inf". A NaN compares false with any limit, so the range test
    // alone would let it through.
    if (errno != 0 || *end != '\0' || !std::isfinite(value) || std::fabs(value) > maximum) return false;
    out = value;
    return true;
}

bool isScreenName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxScreenName) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
    return true;
}

// Capital hex digits are refused: ReplayPlayer::check() compares digests as text, where "AB" and
// "ab" differ.
bool isDigest(const std::string& text)
{
    if (text == "none") return true;
    if (text.size() != 16) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Space, '%', '=' and bytes outside ASCII are not in the set. Escaping whitespace is what keeps a
// stored key or value a single word for words(), and escaping '%' (as %25) keeps it from being
// read as the start of an escape.
bool keptAsIs(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-' || c == '~' || c == '/' || c == ':' || c == ',' || c == '+';
}

std::string escaped(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        // Without the cast a byte above 127 could be negative where char is signed, and c >> 4
        // would index before kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (keptAsIs(c)) {
            out += ch;
        } else {
            out += '%';
            // High half first: a space is 32, so 32 >> 4 is 2 and 32 & 15 is 0, giving "%20".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Undoes escaped(), and refuses a bare character that escaped() would have encoded. Small hex
// digits are accepted too. On false `out` may hold the part decoded so far.
bool unescaped(const std::string& text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            // A missing digit counts as a bad one, so text ending in "%" or "%4" fails without
            // reading past its end.
            const int high = i + 1 < text.size() ? hexDigit(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
            if (high < 0 || low < 0) return false;
            out += static_cast<char>(high * 16 + low);
            // Skips the two digits; the loop's own ++i steps over the '%'.
            i += 2;
        } else if (keptAsIs(c)) {
            out += static_cast<char>(c);
        } else {
            return false;
        }
    }
    return true;
}

// Splits at any run of whitespace, so a '\r' before the newline disappears and files with Windows
// line ends parse alike. The words are never empty, which lets parse() look at w[0][0] without a
// test.
std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string word;
    while (in >> word)
        out.push_back(word);
    return out;
}
} // namespace

bool ReplayFile::parseDay(const std::string& text, int& year, int& month, int& dayOfMonth)
{
    long y = 0, m = 0, d = 0;
    // The length is tested first, so that positions 4 and 7 exist and the substr() calls below
    // stay in range.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    if (!toLong(text.substr(0, 4), 1970, 9999, y) || !toLong(text.substr(5, 2), 1, 12, m) ||
        !toLong(text.substr(8, 2), 1, 31, d))
        return false;
    // The results are written after all three parts passed, so a failure leaves the caller's
    // numbers untouched.
    year = static_cast<int>(y);
    month = static_cast<int>(m);
    dayOfMonth = static_cast<int>(d);
    return true;
}

bool ReplayFile::parse(const std::string& text, std::string& error)
{
    if (text.size() > kMaxFileBytes) {
        error = "larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB";
        return false;
    }
    ReplayFile file;
    bool seenVersion = false, seenSeed = false, seenScreen = false, seenView = false, seenStep = false,
         seenDay = false, seenEnd = false, seenFrameLine = false;
    long lastFrame = 0;
    std::size_t lineNumber = 0;
    std::size_t at = 0;
    // Returns false so that a refusal is a single return statement. It captures lineNumber by
    // reference and so names the line being read at the time of the call.
    auto fail = [&](const std::string& message) {
        error = "line " + std::to_string(lineNumber) + ": " + message;
        return false;
    };
    while (at < text.size()) {
        std::size_t newline = text.find('\n', at);
        // A last line without a newline is still read: `at` then becomes size + 1, which ends the
        // loop.
        if (newline == std::string::npos) newline = text.size();
        const std::string line = text.substr(at, newline - at);
        at = newline + 1;
        ++lineNumber;
        // Judged on the raw line, so that an overlong one is refused before words() copies it.
        // Comments fall under the shorter limit as well.
        const bool storeLine = line.compare(0, 6, "store ") == 0;
        const std::size_t maxLength = storeLine ? kMaxStoredLineLength : kMaxLineLength;
        if (line.size() > maxLength) return fail("longer than " + std::to_string(maxLength) + " characters");
        const std::vector<std::string> w = words(line);
        // Blank lines and comments are skipped before the state checks, so they may also stand
        // above the version line or below the end line.
        if (w.empty() || w[0][0] == '#') continue;
        if (seenEnd) return fail("\"" + shown(line) + "\" after the end line");
        if (!seenVersion) {
            long version = 0;
            // The accepted range is wide on purpose: a file of version 2 gets past this test and
            // is refused below with a message about its format, not as something that is no
            // replay.
            if (w.size() != 2 || w[0] != "hoplark-replay" || !toLong(w[1], 0, 1000000, version))
                return fail("not a replay (it does not start with \"hoplark-replay " +
                            std::to_string(kVersion) + "\")");
            if (version != kVersion)
                return fail("replay format " + std::to_string(version) + ", this program reads " +
                            std::to_string(kVersion));
            seenVersion = true;
            continue;
        }
        // The five keys may come in any order. The header ends with the line that completes them,
        // and a store or frame line before that is refused.
        const bool headerDone = seenSeed && seenScreen && seenView && seenStep && seenDay;
        if (!headerDone) {
            if (w.size() != 2) return fail("\"" + shown(line) + "\": the header wants KEY VALUE");
            const std::string& key = w[0];
            const std::string& value = w[1];
            Header& h = file.header;
            if (key == "seed" && !seenSeed) {
                if (!toLong(value, 0, 2147483647L, h.seed)) return fail("bad seed \"" + shown(value) + "\"");
                seenSeed = true;
            } else if (key == "screen" && !seenScreen) {
                if (!isScreenName(value)) return fail("bad screen name \"" + shown(value) + "\"");
                h.screen = value;
                seenScreen = true;
            } else if (key == "view" && !seenView) {
                // "1280x720" splits into "1280" and "720". With "1280x720x2" the height would be
                // "720x2", which toLong() refuses.
                const std::size_t x = value.find('x');
                long width = 0, height = 0;
                if (x == std::string::npos || !toLong(value.substr(0, x), 16, kMaxSide, width) ||
                    !toLong(value.substr(x + 1), 16, kMaxSide, height))
                    return fail("bad view \"" + shown(value) + "\" (WIDTHxHEIGHT, 16 to 16384 each)");
                h.width = static_cast<int>(width);
                h.height = static_cast<int>(height);
                seenView = true;
            } else if (key == "step" && !seenStep) {
                if (!toDouble(value, 1.0, h.step) || h.step < 1.0 / 1000.0)
                    return fail("bad step \"" + shown(value) + "\" (seconds per frame, 0.001 to 1)");
                seenStep = true;
            } else if (key == "day" && !seenDay) {
                int year = 0, month = 0, dayOfMonth = 0;
                // The numbers serve as a check here; the header keeps the day as text.
                if (!parseDay(value, year, month, dayOfMonth))
                    return fail("bad day \"" + shown(value) + "\" (YYYY-MM-DD)");
                h.day = value;
                seenDay = true;
            } else {
                // A repeated key ends up here too, since its seen flag closes its own branch
                // above.
                return fail("\"" + shown(key) +
                            "\" where the header wants seed, screen, view, step and day once each");
            }
            continue;
        }

        if (storeLine) {
            std::string key, value;
            // The '=' makes an empty value visible: "store name =" still has three words, and the
            // text after '=' unescapes to an empty string. The size limit applies to the key after
            // unescaping.
            if (w.size() != 3 || w[2][0] != '=' || !unescaped(w[1], key) || key.empty() || key.size() > 256 ||
                !unescaped(w[2].substr(1), value))
                return fail("store wants KEY =VALUE, %-escaped");
            if (seenFrameLine) return fail("stored values belong before the first frame");
            // emplace() does not overwrite an existing key, so a duplicate is reported and not
            // silently resolved.
            if (!file.header.stored.emplace(key, value).second)
                return fail("\"" + shown(key) + "\" stored twice");
            continue;
        }
        // Any line that gets this far closes the section of stored values, hash and end lines
        // included.
        seenFrameLine = true;
        long frame = 0;
        if (!toLong(w[0], 0, kMaxFrame, frame)) return fail("\"" + shown(w[0]) + "\" is not a frame number");
        // Equal frames are allowed, as several inputs can arrive in one frame. The end line passes
        // this test too, so endFrame is not below the frame of any event or check.
        if (frame < lastFrame)
            return fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame));
        lastFrame = frame;
        if (w.size() < 2) return fail("frame " + std::to_string(frame) + " without an event");
        const std::string& name = w[1];
        if (name == "end") {
            if (w.size() != 2) return fail("end takes no arguments");
            file.endFrame = frame;
            seenEnd = true;
            continue;
        }
        if (name == "hash") {
            Check check;
            check.frame = frame;
            if (w.size() != 4 || !toLong(w[2], 1, kMaxFrame, check.second) || !isDigest(w[3]))
                return fail("hash wants SECOND DIGEST (16 hex digits or none)");
            // Seconds must rise strictly, because ReplayPlayer::check() walks the list with one
            // cursor that does not go back.
            if (!file.checks.empty() && check.second <= file.checks.back().second)
                return fail("second " + std::to_string(check.second) + " checked twice or out of order");
            check.digest = w[3];
            file.checks.push_back(check);
            continue;
        }
        const KindName* found = nullptr;
        for (const KindName& entry : kKindNames)
            if (name == entry.name) found = &entry;
        if (!found) return fail("unknown event \"" + shown(name) + "\"");
        ReplayEvent event;
        event.frame = frame;
        event.kind = found->kind;
        if (isTouch(event.kind)) {
            long id = 0;
            double x = 0.0, y = 0.0;
            if (w.size() != 5 || !toLong(w[2], 0, kMaxTouchId, id) || !toDouble(w[3], kMaxCoordinate, x) ||
                !toDouble(w[4], kMaxCoordinate, y))
                return fail(std::string(found->name) + " wants ID X Y");
            event.touchId = static_cast<int>(id);
            event.x = static_cast<float>(x);
            event.y = static_cast<float>(y);
        } else if (event.kind == Kind::eKeyDown || event.kind == Kind::eKeyUp) {
            long code = 0;
            if (w.size() != 3 || !toLong(w[2], 1, kMaxKeyCode, code))
                return fail(std::string(found->name) + " wants a key code (1 to 1023)");
            event.keyCode = static_cast<int>(code);
        } else if (w.size() != 2) {
            return fail(std::string(found->name) + " takes no arguments");
        }
        file.events.push_back(event);
    }
    ++lineNumber;
    if (!seenVersion) return fail("empty: not a replay");
    if (!(seenSeed && seenScreen && seenView && seenStep && seenDay))
        return fail("the header ends early (seed, screen, view, step and day are needed)");
    if (!seenEnd) return fail("the file ends without its \"end\" line (cut short?)");
    *this = std::move(file);
    return true;
}

bool ReplayFile::load(const std::string& path, std::string& error)
{
    std::string text;
    // Either step leaves its reason in `error`, and the path is then put before it. A failed read
    // skips parse().
    if (!readRegularFile(path, kMaxFileBytes, "replay", text, error) || !parse(text, error)) {
        error = shown(path, kMaxPathShown) + ": " + error;
        return false;
    }
    return true;
}

std::string ReplayFile::headerText(const Header& h)
{
    // snprintf() cuts at the buffer's size, so the stored values, which may be long, are appended
    // to the string below instead.
    char text[400];
    // %.17g gives enough digits for a double to read back as the same value, so a replay steps by
    // exactly the recorded time.
    std::snprintf(text, sizeof text,
                  "hoplark-replay %d\nseed %ld\nscreen %s\nview %dx%d\nstep %.17g\nday %s\n", kVersion,
                  h.seed, h.screen.c_str(), h.width, h.height, h.step, h.day.c_str());
    std::string out = text;
    // std::map iterates in key order, so equal stored values give the same lines.
    for (const auto& [key, value] : h.stored)
        out += "store " + escaped(key) + " =" + escaped(value) + "\n";
    return out;
}

std::string ReplayFile::eventLine(const ReplayEvent& event)
{
    char text[128];
    const char* name = kindName(event.kind);
    if (isTouch(event.kind))
        std::snprintf(text, sizeof text, "%ld %s %d %.9g %.9g\n", event.frame, name, event.touchId,
                      static_cast<double>(event.x), static_cast<double>(event.y));
    else if (event.kind == Kind::eKeyDown || event.kind == Kind::eKeyUp)
        std::snprintf(text, sizeof text, "%ld %s %d\n", event.frame, name, event.keyCode);
    else
        std::snprintf(text, sizeof text, "%ld %s\n", event.frame, name);
    return text;
}

std::string ReplayFile::checkLine(const Check& check)
{
    // The frame leads, as on other lines after the header, since parse() reads it before it looks
    // at the word "hash".
    return std::to_string(check.frame) + " hash " + std::to_string(check.second) + " " + check.digest + "\n";
}

std::string ReplayFile::endLine(long frame)
{
    return std::to_string(frame) + " end\n";
}

} // namespace desktop
