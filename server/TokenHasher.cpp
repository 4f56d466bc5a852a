/*
 * Makes random tokens and turns them into salted, keyed BLAKE2b hashes, with salt and hash both
 * written as hex. Protecting and checking go through one hashing helper that takes the salt as raw
 * bytes, so a check first decodes the stored salt and then compares hex with hex. Nothing is kept
 * between calls, but the constructor has to run first because it starts libsodium.
 */
#include "server/TokenHasher.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace server {

namespace {

constexpr std::size_t kTokenBytes = 32;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

std::string toHex(const unsigned char* bytes, std::size_t count)
{
    // sodium_bin2hex also writes a closing zero: 32 bytes need 65 chars, and pop_back leaves the
    // 64 digits.
    std::string hex(count * 2 + 1, '\0');
    sodium_bin2hex(&hex[0], hex.size(), bytes, count);
    hex.pop_back();
    return hex;
}

bool fromHex(const std::string& hex, std::vector<unsigned char>& bytes)
{
    bytes.assign(hex.size() / 2, 0);
    std::size_t length = 0;
    const char* end = nullptr;
    if (sodium_hex2bin(bytes.data(), bytes.size(), hex.data(), hex.size(), nullptr, &length, &end) != 0)
        return false;
    // Because an end pointer is passed, stopping at a character that is not hex is no error by
    // itself; only this comparison catches it.
    return end == hex.data() + hex.size() && length == bytes.size();
}

std::string hashWith(const std::string& token, const unsigned char* salt, std::size_t saltBytes)
{
    unsigned char hash[kHashBytes];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       salt, saltBytes);
    return toHex(hash, sizeof hash);
}

} // namespace

TokenHasher::TokenHasher()
{
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

std::string TokenHasher::newToken() const
{
    unsigned char token[kTokenBytes];
    randombytes_buf(token, sizeof token);
    return toHex(token, sizeof token);
}

StoredCredentials TokenHasher::protect(const std::string& token) const
{
    unsigned char salt[kSaltBytes];
    randombytes_buf(salt, sizeof salt);
    return StoredCredentials{toHex(salt, sizeof salt), hashWith(token, salt, sizeof salt)};
}

bool TokenHasher::matches(const std::string& token, const StoredCredentials& stored) const
{
    std::vector<unsigned char> salt;
    if (!fromHex(stored.salt, salt) || salt.size() < crypto_generichash_KEYBYTES_MIN) return false;
    std::string hash = hashWith(token, salt.data(), salt.size());
    // sodium_memcmp reads one length from both sides, so the sizes must agree first.
    return hash.size() == stored.hash.size() &&
           sodium_memcmp(hash.data(), stored.hash.data(), hash.size()) == 0;
}

} // namespace server
