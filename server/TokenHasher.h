#pragma once

#include "server/ScoreStore.h"

#include <string>

namespace server {

// Players' secret tokens: 256 random bits, handed out once as hex, kept only as a keyed
// BLAKE2b hash under a random salt of the player's own. The tokens are random, not chosen by
// people, so a slow password hash would add nothing but time to every submission.
class TokenHasher {
public:
    // Throws std::runtime_error when libsodium cannot start.
    TokenHasher();

    std::string newToken() const;
    // A fresh salt and the hash of `token` under it.
    StoredCredentials protect(const std::string& token) const;
    // True when `token` hashes to `stored` (compared in constant time).
    bool matches(const std::string& token, const StoredCredentials& stored) const;
};

} // namespace server
