/*
 * Two threads that miss the same id may both draw it; the first picture stored stays.
 */
#include "server/PictureCache.h"

namespace server {

std::string PictureCache::get(const std::string& id, const std::function<std::string()>& draw)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        auto found = mPictures.find(id);
        if (found != mPictures.end()) return found->second;
    }
    std::string picture = draw();
    // A failed drawing is not kept, so the next call tries again.
    if (picture.empty()) return picture;
    std::lock_guard<std::mutex> lock(mMutex);
    if (mPictures.size() >= kMaxPictures) mPictures.clear();
    mPictures.emplace(id, picture);
    return picture;
}

} // namespace server
