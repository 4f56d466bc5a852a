/*
 * Turns a timed input script into a sorted list of events and hands them out as a clock passes
 * their times. loadFile reads the text and gives it to parse, which checks it line by line and
 * swaps in the new list only once the last line has passed. takeDue then walks that list with
 * mNext, the position that parse sets back to the start. The sort in parse is what lets takeDue
 * stop at the first event still to come.
 */
#include "desktop/InputScript.h"

#include "desktop/TextFiles.h"
#include "engine/core/KeyCode.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace desktop {

namespace {
constexpr std::size_t kMaxScriptBytes = 4u * 1024u * 1024u;

// The whole word has to be a number: strtod stops at the first character it can't use, so "1.5s"
// leaves `end` on the 's' and is refused. "inf" and "nan" do convert, and are refused because a
// NaN time would break the ordering the sort needs.
bool toDouble(const std::string& text, double& out)
{
    if (text.empty()) return false;
    // strtod sets errno on a range error but doesn't clear it on success, so a value left by an
    // earlier call would refuse a good number.
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(value)) return false;
    out = value;
    return true;
}

std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

struct Named {
    const char* name;
    InputScript::Kind kind;
};
constexpr Named kKinds[] = {
    {"down", InputScript::Kind::eTouchDown},
    {"move", InputScript::Kind::eTouchMove},
    {"up", InputScript::Kind::eTouchUp},
    {"cancel", InputScript::Kind::eTouchCancel},
    {"key", InputScript::Kind::eKey},
    {"keydown", InputScript::Kind::eKeyDown},
    {"keyup", InputScript::Kind::eKeyUp},
    {"background", InputScript::Kind::eBackground},
    {"foreground", InputScript::Kind::eForeground},
    {"lose-context", InputScript::Kind::eLoseContext},
    {"quit", InputScript::Kind::eQuit},
};
} // namespace

int InputScript::keyCodeFromName(const std::string& rawName)
{
    std::string name = lower(rawName);
    static const struct {
        const char* name;
        int code;
    } kKeys[] = {
        {"back", engine::eKeyBack},     {"menu", engine::eKeyMenu},           {"up", engine::eKeyUp},
        {"down", engine::eKeyDown},     {"left", engine::eKeyLeft},           {"right", engine::eKeyRight},
        {"space", engine::eKeySpace},   {"enter", engine::eKeyEnter},         {"tab", engine::eKeyTab},
        {"escape", engine::eKeyEscape}, {"backspace", engine::eKeyBackspace}, {"pause", engine::eKeyPause},
    };
    for (const auto& key : kKeys)
        if (name == key.name) return key.code;
    // Letters go out as upper-case characters and digits as themselves. "f" alone ends here as a
    // letter, so the branch below wants two characters or more.
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) return std::toupper(name[0]);
    if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0]))) return name[0];
    if (name.size() >= 2 && name[0] == 'f') {
        double n = 0.0;
        // Relies on the engine's function keys having consecutive codes: "f9" gives eKeyF1 + 8.
        if (toDouble(name.substr(1), n) && n >= 1 && n <= 12 && n == std::floor(n))
            return engine::eKeyF1 + static_cast<int>(n) - 1;
    }
    return 0;
}

bool InputScript::parse(const std::string& text, std::string& error)
{
    // Filled apart from mEvents, so a bad line leaves the script loaded before, and its position,
    // as they were.
    std::vector<Event> events;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const std::string& message) {
        error = std::to_string(lineNumber) + ": " + message;
        return false;
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty()) continue;

        Event event;
        if (!toDouble(w[0], event.time) || event.time < 0.0)
            return fail("\"" + shown(w[0]) + "\" is not a time in seconds");
        if (w.size() < 2) return fail("an event is missing after the time");
        std::string kind = lower(w[1]);
        auto found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                  [&](const Named& n) { return kind == n.name; });
        if (found == std::end(kKinds)) return fail("unknown event \"" + shown(w[1]) + "\"");
        event.kind = found->kind;
        switch (event.kind) {
        case Kind::eTouchDown:
        case Kind::eTouchMove:
        case Kind::eTouchUp:
        case Kind::eTouchCancel: {
            double x = 0.0, y = 0.0, id = 0.0;
            if (w.size() < 4 || w.size() > 5 || !toDouble(w[2], x) || !toDouble(w[3], y))
                return fail(shown(kind) + " needs X Y [FINGER]");
            if (w.size() == 5 && (!toDouble(w[4], id) || id < 0 || id > 9 || id != std::floor(id)))
                return fail("the finger is a number from 0 to 9");
            event.point = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
            event.touchId = static_cast<int>(id);
            break;
        }
        case Kind::eKey:
        case Kind::eKeyDown:
        case Kind::eKeyUp:
            if (w.size() != 3) return fail(shown(kind) + " needs one key name");
            event.keyCode = keyCodeFromName(w[2]);
            if (!event.keyCode) return fail("unknown key \"" + shown(w[2]) + "\"");
            break;
        default:
            if (w.size() != 2) return fail(shown(kind) + " takes no arguments");
            break;
        }
        events.push_back(event);
    }
    // Lines may come in any order of time. Stability matters for equal times: a down and an up
    // both at 0.50 keep their order in the text, so the touch doesn't end before it starts.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    mEvents = std::move(events);
    mNext = 0;
    return true;
}

bool InputScript::loadFile(const std::string& path, std::string& error)
{
    std::string text;
    if (!readRegularFile(path, kMaxScriptBytes, "script", text, error)) {
        error = shown(path) + ": " + error;
        return false;
    }
    if (!parse(text, error)) {
        // parse's message already begins with the line number, so this gives "path:3: message".
        error = shown(path) + ":" + error;
        return false;
    }
    return true;
}

std::vector<InputScript::Event> InputScript::takeDue(double now)
{
    // An event exactly at `now` is due. With events at 0.5, 0.6 and 1.0, takeDue(0.7) returns the
    // first two and leaves mNext at 2, so none is handed out twice.
    std::vector<Event> due;
    while (mNext < mEvents.size() && mEvents[mNext].time <= now)
        due.push_back(mEvents[mNext++]);
    return due;
}

} // namespace desktop
