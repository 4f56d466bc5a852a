#pragma once

#include <string>

class GameApi;

// The line the loading screen shows: the stored "sentence" when the platform supplied one,
// otherwise one of the six built-in lines.
class LoadingScreenLine {
public:
    static constexpr int kBuiltInLineCount = 6;

    // The built-in lines in their order; index taken modulo their number.
    static const char* builtInLine(int index);
    // The stored sentence, or builtInLine(lrand48() % 6). The loading screen seeds the
    // generator with the time first.
    static std::string choose(GameApi& api);
};
