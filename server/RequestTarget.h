#pragma once

#include <map>
#include <string>

namespace server {

// A request target split into its path and its decoded query parameters.
struct RequestTarget {
    std::string path;
    std::map<std::string, std::string> query;

    // False when the target is not a path or holds a broken percent escape.
    static bool parse(const std::string& target, RequestTarget& parsed);
};

} // namespace server
