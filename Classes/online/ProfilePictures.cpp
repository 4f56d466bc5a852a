/*
 * Brings a profile picture from its URL to a texture in two steps. fetch takes the bytes from
 * memory, from a fresh cache file or from the network, in that order, and stores them in GameApi;
 * it may block, so it belongs on the worker. decode copies those bytes out, checks them and makes
 * the texture. The URL is the key throughout: for the bytes, the file name and the texture.
 */
#include "Classes/online/ProfilePictures.h"

#include "Classes/online/HttpFetch.h"
#include "Classes/progress/GameApi.h"
#include "Classes/progress/MemoryStruct.h"
#include "engine/base/Log.h"
#include "engine/render/JpegDecoder.h"
#include "engine/render/TextureCache.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Reads the whole cached file, at most the largest picture accepted.
bool readCached(const std::string& path, MemoryStruct& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char block[1024];
    bool ok = true;
    for (;;) {
        const std::size_t read = std::fread(block, 1, sizeof(block), file);
        if (read == 0) break;
        // Checked before the block is added, so the buffer never exceeds the cap: a file of 524288
        // bytes passes, one byte more fails. The blocks read so far remain in `bytes` after a
        // failure.
        if (bytes.mSize + read > HttpFetch::kMaxPictureBytes || !bytes.append(block, read)) {
            ok = false;
            break;
        }
    }
    std::fclose(file);
    return ok;
}

void writeCached(const std::string& path, const MemoryStruct& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file && std::fwrite(bytes.mMemory, 1, bytes.mSize, file) == bytes.mSize;
    // Buffered data may reach the disk only on closing, so a full disk can show up here first. A
    // failure is only logged, as the picture is still in memory.
    if (file && std::fclose(file) != 0) ok = false;
    if (!ok) engine::logWarning("Leaderboard: could not write the picture cache %s", path.c_str());
}

} // namespace

std::string ProfilePictures::cachePath(const std::string& cacheDir, const std::string& url)
{
    // Escaping turns characters such as ":" and "/" into %3A and %2F, so the whole URL becomes a
    // single file name.
    char* escaped = curl_easy_escape(nullptr, url.c_str(), static_cast<int>(url.size()));
    std::string path = cacheDir + "\\" + (escaped ? escaped : "");
    curl_free(escaped);
    return path;
}

bool ProfilePictures::isFresh(const std::string& path, std::time_t now)
{
    struct stat info {};
    // A missing file, or something other than a regular file, counts as stale and leads to a
    // download.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    return now - info.st_mtime <= kFreshSeconds;
}

void ProfilePictures::fetch(const std::string& cacheDir, const std::string& url)
{
    GameApi* api = GameApi::sharedGameApi();
    if (api->getImageMemoryStruct(url)) return;
    const std::string path = cachePath(cacheDir, url);
    auto bytes = std::make_unique<MemoryStruct>();
    if (isFresh(path, std::time(nullptr)) && readCached(path, *bytes)) {
        engine::logDebug("Found file in cache! %s", path.c_str());
        // release() gives the bytes up to GameApi, so they must not be used here afterwards.
        api->addMemoryStruct(url, bytes.release());
        return;
    }
    // A new buffer, because a failed readCached may have left some blocks, and the download would
    // be appended to them.
    bytes = std::make_unique<MemoryStruct>();
    std::string error;
    const int code = HttpFetch::get(
        url, HttpFetch::kMaxPictureBytes,
        [&bytes](const char* data, std::size_t size) { return bytes->append(data, size); }, error);
    if (code != 0) {
        engine::logWarning("Leaderboard: picture %s not loaded (code: %i, %s)", url.c_str(), code,
                           error.c_str());
        return;
    }
    engine::logDebug("0 response");
    // An empty answer is neither cached nor stored, so a later fetch tries again.
    if (bytes->mSize == 0) return;
    // Before the release below, which leaves `bytes` null.
    writeCached(path, *bytes);
    api->addMemoryStruct(url, bytes.release());
}

engine::Texture2D* ProfilePictures::decode(const std::string& url)
{
    GameApi* api = GameApi::sharedGameApi();
    // A copy: the worker may store the same picture again meanwhile.
    std::vector<unsigned char> bytes;
    if (!api->copyImageBytes(url, bytes)) return nullptr;
    if (bytes.size() < kMinPictureBytes) {
        // Removed, because fetch returns early for as long as bytes are stored under this URL.
        api->removeMemoryStruct(url);
        return nullptr;
    }
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Already decoded for an earlier list: the same texture is used again.
    if (engine::Texture2D* known = cache->textureForKey(url)) return known;
    if (!engine::isJpegData(bytes.data(), bytes.size())) {
        engine::logWarning("Leaderboard: picture %s is not a JPEG; refused", url.c_str());
        return nullptr;
    }
    engine::ImageLimits limits;
    limits.maxBytes = HttpFetch::kMaxPictureBytes;
    limits.maxWidth = kMaxSide;
    limits.maxHeight = kMaxSide;
    // Widened before multiplying, so that the product is computed in 64 bits.
    limits.maxPixels = static_cast<std::uint64_t>(kMaxSide) * kMaxSide;
    engine::Texture2D* texture = cache->addImageFromData(bytes.data(), bytes.size(), url, limits);
    if (!texture)
        engine::logWarning("Leaderboard: picture %s refused (not decodable within its limits)", url.c_str());
    return texture;
}
