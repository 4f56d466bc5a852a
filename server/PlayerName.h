#pragma once

#include <cstddef>
#include <string>

namespace server {

// The rules for the names players register under: valid UTF-8 (no overlong forms, no
// surrogates), no control characters, at most kMaxCharacters characters.
class PlayerName {
public:
    static constexpr std::size_t kMaxCharacters = 32;

    // Empty when `name` is acceptable, otherwise why not. A first name must not be empty.
    static std::string problemWith(const std::string& name, bool required);
};

} // namespace server
