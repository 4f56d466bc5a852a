#pragma once

#include "engine/base/Geometry.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// The generated asset folder as the engine's loaders see it, read once for all the tests.
struct AtlasFrame {
    engine::Rect frame;
    engine::Vec2 offset;
    bool rotated = false;
    engine::Rect sourceColorRect;
    engine::Size sourceSize;
};

struct AtlasInfo {
    std::string name;
    bool loaded = false;      // the plist was read
    std::string textureFile;  // metadata.textureFileName
    engine::Size textureSize; // metadata.size
    std::map<std::string, AtlasFrame> frames;
};

class GeneratedAssets {
public:
    static const GeneratedAssets& get();
    static std::string path(const std::string& file);
    static bool fileExists(const std::string& file);

    const std::map<std::string, AtlasInfo>& atlases() const { return mAtlases; }
    // The atlases that hold a frame of that name (normally one).
    std::vector<std::string> atlasesWithFrame(const std::string& frame) const;

private:
    GeneratedAssets();
    std::map<std::string, AtlasInfo> mAtlases;
};

// The atlases of the game, in the order the inventory names them.
const std::vector<std::string>& atlasNames();
