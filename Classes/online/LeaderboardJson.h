#pragma once

#include "Classes/online/UserItem.h"

#include <string>
#include <vector>

namespace Json {
class Value;
}

// Reading the leaderboard's documents from outside: parsed with comments allowed and a low
// nesting limit, every exception of the JSON library caught ("Exception %s" logged), fields of
// the wrong type read as their defaults.
class LeaderboardJson {
public:
    static constexpr int kMaxDepth = 16;
    static constexpr std::size_t kMaxGlobalEntries = 50;

    // False, with a log line, for text that is not JSON or nests deeper than kMaxDepth.
    static bool parse(const std::string& text, Json::Value& root);
    // The friends' document: rows of "data" whose "user" is an object. False when the text
    // does not parse (no rows then).
    static bool readFriends(const std::string& text, std::vector<UserItem>& rows);
    // The global top scores: the first 50 entries of the top-level array. False when the text
    // does not parse.
    static bool readGlobal(const std::string& text, std::vector<UserItem>& rows);
    // "John D." for John Doe: the last name cut to its first character and a point added.
    static std::string globalName(const std::string& firstName, const std::string& lastName);
};
