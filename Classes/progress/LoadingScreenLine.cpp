/*
 * Picks the loading screen's text: a non-empty stored sentence wins, otherwise a random built-in
 * line is used.
 */
#include "Classes/progress/LoadingScreenLine.h"

#include "Classes/progress/GameApi.h"

#include <cstdlib>

namespace {

const char* const kBuiltInLines[LoadingScreenLine::kBuiltInLineCount] = {
    "Save the cow, go Vegan!",
    "Dairy farming has terrible conditions\n for animal welfare.",
    "Cows Milk is the Perfect Food for Calves,\n and only calves",
    "Milk can actually contribute to bone depletion,\n rather than preventing it",
    "Milk contains allowable amounts of pus. Yikes!",
    "75% of the world's population\nis unable to digest lactose.",
};

} // namespace

const char* LoadingScreenLine::builtInLine(int index)
{
    // In C++ the remainder of a negative number is negative, so the count is added and the
    // remainder taken again: -1 becomes 5, and 7 becomes 1.
    const int wrapped = ((index % kBuiltInLineCount) + kBuiltInLineCount) % kBuiltInLineCount;
    return kBuiltInLines[wrapped];
}

std::string LoadingScreenLine::choose(GameApi& api)
{
    std::string sentence = api.getSentence();
    if (!sentence.empty()) return sentence;
    // lrand48 never returns a negative number, so the index is 0 to 5.
    return builtInLine(static_cast<int>(lrand48() % kBuiltInLineCount));
}
