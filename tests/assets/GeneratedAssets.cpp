/*
 * Reads the plist of each atlas in atlasNames() into one table and answers lookups by atlas and by
 * frame name. The table is built on the first call of get() and is const afterwards, so the tests
 * share one load. An atlas whose plist fails to read keeps an entry with loaded false and no
 * frames, so callers can index any listed name. fileExists() bypasses the table and asks the disk
 * on each call.
 */
#include "tests/assets/GeneratedAssets.h"

#include "engine/base/PlistReader.h"
#include "engine/base/Value.h"

#include <filesystem>

const std::vector<std::string>& atlasNames()
{
    static const std::vector<std::string> names = {
        "TexturesCommon", "TexturesBackgrounds", "TexturesPlayer1", "TexturesPlayer2",
        "TexturesMenuGame", "TexturesItems", "TexturesSplash", "TexturesMenu1",
        "TexturesMenu2", "TexturesMenu3", "TexturesStore", "TexturesAbout"};
    return names;
}

std::string GeneratedAssets::path(const std::string& file) { return std::string(HOPLARK_ASSETS_DIR) + "/" + file; }

bool GeneratedAssets::fileExists(const std::string& file) { return std::filesystem::is_regular_file(path(file)); }

const GeneratedAssets& GeneratedAssets::get()
{
    static const GeneratedAssets assets;
    return assets;
}

GeneratedAssets::GeneratedAssets()
{
    for (const std::string& name : atlasNames()) {
        // Creates the entry before the plist is read, so that the early continue still leaves a
        // named one behind.
        AtlasInfo& info = mAtlases[name];
        info.name = name;
        engine::Value root;
        if (!engine::readPlistFromFile(path(name + ".plist"), root)) continue;
        info.loaded = true;
        const engine::Value& meta = root["metadata"];
        info.textureFile = meta["textureFileName"].asString();
        engine::parseSizeFromString(meta["size"].asString(), info.textureSize);
        const engine::Value& frames = root["frames"];
        // Here loaded is already true: an atlas without a frame map counts as read but has no
        // frames.
        if (frames.getType() != engine::Value::Type::eMap) continue;
        for (const auto& [frameName, value] : frames.asValueMap()) {
            AtlasFrame f;
            engine::parseRectFromString(value["frame"].asString(), f.frame);
            engine::parseVec2FromString(value["offset"].asString(), f.offset);
            f.rotated = value["rotated"].asBool();
            engine::parseRectFromString(value["sourceColorRect"].asString(), f.sourceColorRect);
            engine::parseSizeFromString(value["sourceSize"].asString(), f.sourceSize);
            info.frames[frameName] = f;
        }
    }
}

std::vector<std::string> GeneratedAssets::atlasesWithFrame(const std::string& frame) const
{
    // Names come out in the map's sorted order, not in that of atlasNames().
    std::vector<std::string> out;
    for (const auto& [name, info] : mAtlases) {
        if (info.frames.count(frame)) out.push_back(name);
    }
    return out;
}
