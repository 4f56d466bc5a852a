#pragma once

#include "engine/base/Value.h"

#include <cstddef>
#include <set>
#include <string>
#include <unordered_map>

namespace engine {

class SpriteFrame;
class Texture2D;

// The named pictures of the texture atlases. An atlas is a texture plus an XML property list
// of frames ("frames" and "metadata" dictionaries, formats 0 to 3). Each frame is checked
// against its texture: a frame that does not fit, or a list that cannot be read, is logged and
// skipped, never drawn from outside the texture. Loading a list that is already loaded does
// nothing. The cache holds one reference to each frame (and so to its texture).
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // The texture is the one the list's metadata names ("realTextureFileName", else
    // "textureFileName"), found next to the list, else the list's name with ".png".
    // True when the list's frames are in the cache afterwards.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Adds (or replaces) one frame under a name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null, with a log line, when the name is unknown.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const;
    bool isFileLoaded(const std::string& plist) const;
    std::size_t getSpriteFrameCount() const { return mFrames.size(); }

    void removeSpriteFrameByName(const std::string& name);
    // The frames that this list added (and that no later list replaced).
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFramesFromTexture(Texture2D* texture);
    // Removes the frames nothing else holds; their lists count as not loaded any more.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

private:
    struct Entry {
        SpriteFrame* frame = nullptr;
        std::string file; // the list it came from; empty for frames added one by one
    };

    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    bool loadList(const std::string& fullPath, const Value& root, Texture2D* texture);
    bool addFrame(const std::string& name, const Value& frame, int format, Texture2D* texture,
                  const std::string& file);
    // Takes over one reference to the frame.
    void putFrame(const std::string& name, SpriteFrame* frame, const std::string& file);
    // Removes the frames (and their aliases) the predicate picks; returns the lists they came from.
    template <class Predicate> std::set<std::string> eraseFrames(Predicate picks);
    static std::string textureFileFor(const std::string& plistFullPath, const Value& root);

    std::unordered_map<std::string, Entry> mFrames;
    std::unordered_map<std::string, std::string> mAliases; // alias -> frame name
    std::set<std::string> mLoadedFiles;                    // full paths
};

} // namespace engine
