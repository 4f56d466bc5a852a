#pragma once

#include <ctime>
#include <string>

namespace engine {
class Texture2D;
}

// Profile pictures of the leaderboard's rows: fetched on the worker thread into GameApi's
// picture store, from a disk cache when the file there is at most three hours old, otherwise
// downloaded (at most 512 KiB) and written to the cache; decoded on the main thread as JPEG
// of at most 1024 x 1024.
class ProfilePictures {
public:
    static constexpr long kFreshSeconds = 3 * 3600;
    static constexpr std::size_t kMinPictureBytes = 1024;
    static constexpr unsigned kMaxSide = 1024;

    // `cacheDir`, a backslash, then `url` escaped as in a URL.
    static std::string cachePath(const std::string& cacheDir, const std::string& url);
    // The file opens and was written at most three hours before `now`.
    static bool isFresh(const std::string& path, std::time_t now);

    // Worker thread. Leaves the picture's bytes in the picture store under `url`; nothing
    // when it is there already or cannot be had (logged).
    static void fetch(const std::string& cacheDir, const std::string& url);
    // Main thread. The texture of the stored picture (cached under `url`), or null when it is
    // missing, shorter than 1024 bytes (then dropped from the store), not a JPEG or too large.
    static engine::Texture2D* decode(const std::string& url);
};
