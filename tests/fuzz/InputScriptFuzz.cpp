// Fuzz target: input scripts (--script). A script that is read holds events in time order with
// arguments in range; one that is refused says why on its line, in printable text, and leaves
// the events read before.
#include "desktop/InputScript.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    desktop::InputScript script;
    std::string error;
    if (!script.parse("0 quit\n", error)) __builtin_trap();
    std::string text(reinterpret_cast<const char*>(data), size);
    if (script.parse(text, error)) {
        double previous = 0.0;
        for (const desktop::InputScript::Event& event : script.events()) {
            if (!std::isfinite(event.time) || event.time < previous) __builtin_trap();
            if (event.touchId < 0 || event.touchId > 9) __builtin_trap();
            bool key = event.kind == desktop::InputScript::Kind::eKey ||
                       event.kind == desktop::InputScript::Kind::eKeyDown ||
                       event.kind == desktop::InputScript::Kind::eKeyUp;
            if (key && event.keyCode == 0) __builtin_trap();
            previous = event.time;
        }
        if (script.takeDue(INFINITY).size() != script.events().size() || !script.finished()) __builtin_trap();
    } else {
        if (error.empty() || error[0] < '1' || error[0] > '9') __builtin_trap(); // "LINE: message"
        for (char c : error)
            if (c < 0x20 || c >= 0x7f) __builtin_trap();
        if (script.events().size() != 1) __builtin_trap();
    }
    return 0;
}
