#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

// The avatars drawn lately, by player id: drawing one takes milliseconds, and the same few
// are asked for again and again. Holds at most kMaxPictures; when full it starts afresh.
class PictureCache {
public:
    static constexpr std::size_t kMaxPictures = 1024;

    // The picture of `id`, drawn by `draw` (without the lock held) when not kept.
    std::string get(const std::string& id, const std::function<std::string()>& draw);

private:
    std::mutex mMutex;
    std::unordered_map<std::string, std::string> mPictures;
};

} // namespace server
