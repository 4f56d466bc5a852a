#pragma once

#include "engine/render/ImageLimits.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Image;
class Texture2D;

// The textures of the game by key: files by their full path (found through FileUtils), pictures
// made at run time (downloads, render read-backs) by a key the caller chooses. The cache holds
// one reference to each texture; the pointers it returns are not autoreleased.
//
// Missing or undecodable files give a log line and null. After the graphics context is lost,
// reloadAllTextures() uploads every live texture again, cached or not.
class TextureCache {
public:
    static TextureCache* getInstance();
    // Drops every cached texture (tests, shutdown).
    static void destroyInstance();

    // A texture from a file, decoded once and shared; null when the file is missing or bad.
    Texture2D* addImage(const std::string& path);
    // Loads many files at once: they are decoded side by side on worker threads and uploaded
    // here, on the calling (main) thread, in the order given. Files already cached are left as
    // they are. Returns how many could not be loaded; those are not cached, and the loader
    // that asks for one later reports it.
    int preloadImages(const std::vector<std::string>& paths);
    // A texture from a decoded picture under `key`; an existing texture of that key is
    // returned as it is. The pixels are kept for reloading.
    Texture2D* addImage(const Image* image, const std::string& key);
    // Decodes bytes that came from outside with the given limits, then as addImage(image, key).
    Texture2D* addImageFromData(const unsigned char* data, std::size_t length, const std::string& key,
                                const ImageLimits& limits = ImageLimits());

    // The texture under a key: a run-time key, a full path, or a file name that resolves to
    // the full path of a cached file. Null when there is none.
    Texture2D* textureForKey(const std::string& key) const;
    std::size_t getTextureCount() const { return mTextures.size(); }

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Removes the textures nothing else holds (reference count 1).
    void removeUnusedTextures();
    void removeAllTextures();

    // After the graphics context was lost and made anew: every live texture forgets its GPU
    // name and is uploaded again from its file, its kept pixels, or blank for drawn-into
    // textures. Returns how many could not be reloaded (each logged).
    int reloadAllTextures();

    // One log line per cached texture and a total, for memory checks.
    void dumpCachedTextureInfo() const;

private:
    TextureCache() = default;
    ~TextureCache();
    std::string keyFor(const std::string& key) const;
    // Makes the texture of a decoded file and caches it under its full path; null on failure.
    Texture2D* addDecodedFile(const std::string& fullPath, const Image& image);

    std::unordered_map<std::string, Texture2D*> mTextures;
};

} // namespace engine
