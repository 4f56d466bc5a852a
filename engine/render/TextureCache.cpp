/*
 * Maps names to textures, loading each file once and handing the same texture to later requests.
 * File textures are stored under their full path and keep that path for reloading, while textures
 * from memory are stored under the caller's key and keep a copy of their pixels. The cache holds
 * the reference that comes with creating a texture and returns plain pointers, so a caller that
 * needs one beyond its removal from the cache must retain it. Reloading covers all live textures,
 * including those the cache does not hold.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

namespace {
TextureCache* gInstance = nullptr;

// Decodes a file with the asset limits; false (logged by the decoder) on failure.
bool decodeFile(const std::string& fullPath, Image& image)
{
    return image.initWithImageFile(fullPath);
}
} // namespace

TextureCache* TextureCache::getInstance()
{
    if (!gInstance) gInstance = new TextureCache();
    return gInstance;
}

void TextureCache::destroyInstance()
{
    // The pointer is cleared only after the delete, so a texture destructor calling getInstance()
    // meanwhile gets this cache and does not create a second one.
    delete gInstance;
    gInstance = nullptr;
}

TextureCache::~TextureCache()
{
    removeAllTextures();
}

std::string TextureCache::keyFor(const std::string& key) const
{
    // An exact match comes first, which lets keys of in-memory pictures work without a file
    // lookup. A name that resolves to no file is returned unchanged and simply finds nothing.
    if (mTextures.count(key)) return key;
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(key);
    return fullPath.empty() ? key : fullPath;
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    if (path.empty()) {
        logWarning("TextureCache: empty file name");
        return nullptr;
    }
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
    if (fullPath.empty()) {
        logWarning("TextureCache: file not found: %s", path.c_str());
        return nullptr;
    }
    // Looking up the resolved path lets two spellings of the same file share one texture.
    auto it = mTextures.find(fullPath);
    if (it != mTextures.end()) return it->second;

    Image image;
    if (!decodeFile(fullPath, image)) {
        logWarning("TextureCache: could not load texture from %s", fullPath.c_str());
        return nullptr;
    }
    return addDecodedFile(fullPath, image);
}

Texture2D* TextureCache::addDecodedFile(const std::string& fullPath, const Image& image)
{
    auto* texture = new Texture2D();
    // No pixel copy is kept, because the source path set below is enough to decode the file again.
    if (!texture->initWithImage(image, false)) {
        logWarning("TextureCache: could not create texture from %s", fullPath.c_str());
        texture->release();
        return nullptr;
    }
    texture->setSourcePath(fullPath);
    // Both callers have made sure that the path is not cached yet; overwriting an entry here would
    // lose its pointer without releasing it.
    mTextures[fullPath] = texture;
    return texture;
}

int TextureCache::preloadImages(const std::vector<std::string>& paths)
{
    int failures = 0;
    std::vector<std::string> pending;
    for (const std::string& path : paths) {
        std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
        if (fullPath.empty()) {
            // Only unresolved names count as failures at this point. Cached files and repeats are
            // skipped without counting, so the list "a", "a" and one missing name gives one
            // pending file and one failure.
            ++failures;
        } else if (!mTextures.count(fullPath) &&
                   std::find(pending.begin(), pending.end(), fullPath) == pending.end()) {
            pending.push_back(fullPath);
        }
    }
    // Decoding is the slow part (inflating megabytes of pixels); the GL uploads stay here.
    std::vector<Image> images(pending.size());
    // One char per file, because std::vector<bool> packs its flags into shared words and threads
    // writing neighbouring flags would race. Both vectors have their final size before a thread
    // starts, so no element moves.
    std::vector<char> decoded(pending.size(), 0);
    std::atomic<std::size_t> next{0};
    // The atomic counter gives each index to exactly one thread. With 3 files the indices 0, 1 and
    // 2 are handed out once, and a thread that draws 3 or more stops.
    auto decodeSome = [&] {
        for (std::size_t i = next++; i < pending.size(); i = next++)
            decoded[i] = decodeFile(pending[i], images[i]) ? 1 : 0;
    };
    // hardware_concurrency() may return 0, hence the lower bound of 1. With 3 files and 8 hardware
    // threads this gives 3: two started threads plus the calling one. With nothing pending it
    // gives 0 and no thread starts.
    const std::size_t workers =
        std::min<std::size_t>(pending.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    try {
        for (std::size_t i = 1; i < workers; ++i)
            threads.emplace_back(decodeSome);
    } catch (const std::system_error&) {
        // No more threads to be had: the ones there are (and this one) decode the rest.
    }
    decodeSome();
    // Joining must come before the results are read, since it guarantees that the workers have
    // finished writing them. Destroying a thread that is still joinable would end the program.
    for (std::thread& thread : threads)
        thread.join();

    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (!decoded[i] || !addDecodedFile(pending[i], images[i])) ++failures;
    }
    return failures;
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key)
{
    if (!image || !image->getData()) {
        logWarning("TextureCache: no picture for key %s", key.c_str());
        return nullptr;
    }
    auto it = mTextures.find(key);
    // The first picture under a key wins; a different one passed later is ignored until the key is
    // removed.
    if (it != mTextures.end()) return it->second;
    auto* texture = new Texture2D();
    // The pixels are kept because there is no file to read them from after a lost context.
    if (!texture->initWithImage(*image, true)) {
        logWarning("TextureCache: could not create texture for key %s", key.c_str());
        texture->release();
        return nullptr;
    }
    mTextures[key] = texture;
    return texture;
}

Texture2D* TextureCache::addImageFromData(const unsigned char* data, std::size_t length,
                                          const std::string& key, const ImageLimits& limits)
{
    // Checked before decoding, so a repeated request costs only a lookup.
    auto it = mTextures.find(key);
    if (it != mTextures.end()) return it->second;
    Image image;
    if (!data || !image.initWithImageData(data, length, limits)) {
        logWarning("TextureCache: could not decode %zu bytes for key %s", data ? length : 0u, key.c_str());
        return nullptr;
    }
    return addImage(&image, key);
}

Texture2D* TextureCache::textureForKey(const std::string& key) const
{
    auto it = mTextures.find(keyFor(key));
    return it == mTextures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture)
{
    if (!texture) return;
    for (auto it = mTextures.begin(); it != mTextures.end();) {
        // The whole map is searched by pointer, as the key is not known here. erase() returns the
        // next entry, so the iterator advances only when nothing was erased.
        if (it->second == texture) {
            it->second->release();
            it = mTextures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    auto it = mTextures.find(keyFor(key));
    if (it == mTextures.end()) return;
    it->second->release();
    mTextures.erase(it);
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = mTextures.begin(); it != mTextures.end();) {
        // A count of 1 means that only the cache's own reference is left.
        if (it->second->getReferenceCount() == 1) {
            logDebug("TextureCache: removing unused texture %s", it->first.c_str());
            it->second->release();
            it = mTextures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures()
{
    // Released after the map is emptied so that a destructor reaching back finds a sound cache.
    std::vector<Texture2D*> textures;
    textures.reserve(mTextures.size());
    for (auto& entry : mTextures)
        textures.push_back(entry.second);
    mTextures.clear();
    for (Texture2D* texture : textures)
        texture->release();
}

int TextureCache::reloadAllTextures()
{
    int failures = 0;
    // A copy: nothing is created or destroyed while reloading, but stay safe if it were.
    std::vector<Texture2D*> textures = Texture2D::liveTextures();
    // All ids are cleared before the first upload. Otherwise a new texture could be given a number
    // that a later one in the list still holds from the old context, and that one's upload would
    // delete it.
    for (Texture2D* texture : textures)
        texture->forgetGpuObject();
    for (Texture2D* texture : textures) {
        bool reloaded = false;
        // The path decides the source: a texture whose file cannot be decoded counts as failed,
        // with no second attempt from kept pixels.
        if (!texture->getSourcePath().empty()) {
            Image image;
            reloaded = decodeFile(texture->getSourcePath(), image) && texture->replaceWithImage(image);
        } else {
            reloaded = texture->reloadFromKeptPixels();
        }
        if (!reloaded) {
            ++failures;
            logWarning("TextureCache: could not reload texture %s (%dx%d)",
                       texture->getSourcePath().empty() ? "(no source)" : texture->getSourcePath().c_str(),
                       texture->getPixelsWide(), texture->getPixelsHigh());
        }
    }
    log("TextureCache: reloaded %zu textures, %d failed", textures.size(), failures);
    return failures;
}

void TextureCache::dumpCachedTextureInfo() const
{
    std::size_t bytes = 0;
    for (const auto& entry : mTextures) {
        const Texture2D* t = entry.second;
        // An estimate of 4 bytes per pixel, without kept copies: 1024 x 1024 pixels show as 4096
        // KB. The total is rounded down once from the byte sum, so two textures of 512 bytes print
        // 0 KB each but 1 KB together.
        std::size_t size = static_cast<std::size_t>(t->getPixelsWide()) * t->getPixelsHigh() * 4;
        bytes += size;
        log("TextureCache: \"%s\" rc=%u id=%u %dx%d %zu KB", entry.first.c_str(), t->getReferenceCount(),
            t->getId(), t->getPixelsWide(), t->getPixelsHigh(), size / 1024);
    }
    log("TextureCache: %zu textures, %zu KB", mTextures.size(), bytes / 1024);
}

} // namespace engine
