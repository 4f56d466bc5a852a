/*
 * Loads atlas frame lists into a map of named, reference-counted frames and hands them out by name
 * or alias. A list is resolved to a full path, parsed, paired with a texture and passed to
 * loadList, which has addFrame read, check and store each entry. Every removal goes through
 * eraseFrames, which keeps the aliases in step with the frames. The removal calls also forget the
 * lists concerned, because a list still marked as loaded is skipped when it is asked for again.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/base/PlistReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {
SpriteFrameCache* gInstance = nullptr;

// What one frame entry says, in pixels, whatever the list's format.
struct FrameData {
    // The size is that of the upright picture even when the atlas stores it rotated; fitsTexture
    // swaps the sides for its check.
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    std::vector<std::string> aliases;
};

bool readFormat0(const Value& v, FrameData& out)
{
    out.rect = Rect(v["x"].asFloat(), v["y"].asFloat(), v["width"].asFloat(), v["height"].asFloat());
    out.offset = Vec2(v["offsetX"].asFloat(), v["offsetY"].asFloat());
    // Some old tools wrote the original size negative.
    out.originalSize =
        Size(std::fabs(v["originalWidth"].asFloat()), std::fabs(v["originalHeight"].asFloat()));
    // Infinite or NaN numbers reject the entry. The offset and original size have to be tested
    // here because fitsTexture looks only at the rectangle.
    return std::isfinite(out.rect.origin.x) && std::isfinite(out.rect.origin.y) &&
           std::isfinite(out.rect.size.width) && std::isfinite(out.rect.size.height) &&
           std::isfinite(out.offset.x) && std::isfinite(out.offset.y) &&
           std::isfinite(out.originalSize.width) && std::isfinite(out.originalSize.height);
}

bool readFormat1or2(const Value& v, int format, FrameData& out)
{
    // Only the frame rectangle is required. A missing offset or source size keeps its default, and
    // addFrame later raises an original size that is too small to the size of the rectangle.
    if (!parseRectFromString(v["frame"].asString(), out.rect)) return false;
    if (!v["offset"].isNull() && !parseVec2FromString(v["offset"].asString(), out.offset)) return false;
    if (!v["sourceSize"].isNull() && !parseSizeFromString(v["sourceSize"].asString(), out.originalSize))
        return false;
    // Format 1 ignores a rotated entry; only format 2 honours it.
    out.rotated = format == 2 && v["rotated"].asBool();
    return true;
}

bool readFormat3(const Value& v, FrameData& out)
{
    Size spriteSize;
    if (!parseSizeFromString(v["spriteSize"].asString(), spriteSize)) return false;
    if (!parseRectFromString(v["textureRect"].asString(), out.rect)) return false;
    // Only the origin of textureRect is used; its size gives way to spriteSize.
    out.rect.size = spriteSize;
    if (!v["spriteOffset"].isNull() && !parseVec2FromString(v["spriteOffset"].asString(), out.offset))
        return false;
    if (!v["spriteSourceSize"].isNull() &&
        !parseSizeFromString(v["spriteSourceSize"].asString(), out.originalSize)) {
        return false;
    }
    out.rotated = v["textureRotated"].asBool();
    for (const Value& alias : v["aliases"].asValueVector()) {
        // Entries of the alias list that are not strings are passed over without rejecting the
        // frame.
        if (alias.getType() == Value::Type::eString) out.aliases.push_back(alias.asString());
    }
    return true;
}

// The frame's pixels must lie inside the texture (a rotated frame lies on its side).
bool fitsTexture(const FrameData& f, const Texture2D& texture)
{
    // A 30 by 50 frame at x 90 in a texture 128 wide ends at 120 when upright and fits, but ends
    // at 140 when rotated and is refused. Touching the edge exactly is allowed.
    const Rect& r = f.rect;
    float across = f.rotated ? r.size.height : r.size.width;
    float down = f.rotated ? r.size.width : r.size.height;
    return r.size.width > 0.f && r.size.height > 0.f && r.origin.x >= 0.f && r.origin.y >= 0.f &&
           r.origin.x + across <= static_cast<float>(texture.getPixelsWide()) &&
           r.origin.y + down <= static_cast<float>(texture.getPixelsHigh());
}

std::string directoryOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    // The slash is kept so that a file name can be appended directly; a path without one gives an
    // empty directory.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    if (!gInstance) gInstance = new SpriteFrameCache();
    return gInstance;
}

void SpriteFrameCache::destroyInstance()
{
    delete gInstance;
    gInstance = nullptr;
}

SpriteFrameCache::~SpriteFrameCache()
{
    removeSpriteFrames();
}

// ---------------------------------------------------------------- loading

std::string SpriteFrameCache::textureFileFor(const std::string& plistFullPath, const Value& root)
{
    const Value& metadata = root["metadata"];
    std::string name = metadata["realTextureFileName"].asString();
    if (name.empty()) name = metadata["textureFileName"].asString();
    if (name.empty()) {
        std::size_t dot = plistFullPath.find_last_of('.');
        std::size_t slash = plistFullPath.find_last_of('/');
        // A dot counts as the start of an extension only after the last slash: "ui/hero.plist"
        // gives "ui/hero.png", while "ui.v2/hero" gives "ui.v2/hero.png".
        std::string base = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                               ? plistFullPath.substr(0, dot)
                               : plistFullPath;
        return base + ".png";
    }
    if (name.front() == '/') return name;
    std::string besideList = directoryOf(plistFullPath) + name;
    // The file beside the list wins. If there is none, the name is returned as the list gave it,
    // for the texture cache to look up.
    return FileUtils::getInstance().isFileExist(besideList) ? besideList : name;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    // A null pointer selects the Texture2D overload, since a pointer conversion ranks above a
    // conversion to std::string. There, null means that the list names its own texture.
    return addSpriteFramesWithFile(plist, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        logWarning("SpriteFrameCache: could not load texture %s for %s", textureFile.c_str(), plist.c_str());
        return false;
    }
    return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(plist);
    if (fullPath.empty()) {
        logWarning("SpriteFrameCache: frame list not found: %s", plist.c_str());
        return false;
    }
    // The key is the resolved path, so different spellings of one file load it once. A texture
    // passed with a repeated call is not used.
    if (mLoadedFiles.count(fullPath)) return true;

    Value root;
    std::string error;
    if (!readPlistFromFile(fullPath, root, &error)) {
        logWarning("SpriteFrameCache: could not read frame list %s: %s", fullPath.c_str(), error.c_str());
        return false;
    }
    if (root.getType() != Value::Type::eMap || root["frames"].getType() != Value::Type::eMap) {
        logWarning("SpriteFrameCache: %s has no frames dictionary", fullPath.c_str());
        return false;
    }
    // This has to wait until the list is parsed, because the texture's name may come from its
    // metadata.
    if (!texture) {
        std::string textureFile = textureFileFor(fullPath, root);
        texture = TextureCache::getInstance()->addImage(textureFile);
        if (!texture) {
            logWarning("SpriteFrameCache: could not load texture %s for %s", textureFile.c_str(),
                       fullPath.c_str());
            return false;
        }
    }
    return loadList(fullPath, root, texture);
}

bool SpriteFrameCache::loadList(const std::string& fullPath, const Value& root, Texture2D* texture)
{
    const Value& metadata = root["metadata"];
    // A list without metadata is read as format 0.
    int format = metadata.isNull() ? 0 : metadata["format"].asInt();
    if (format < 0 || format > 3) {
        logWarning("SpriteFrameCache: %s has frame format %d, which is not supported", fullPath.c_str(),
                   format);
        return false;
    }
    int added = 0;
    int skipped = 0;
    for (const auto& entry : root["frames"].asValueMap()) {
        if (addFrame(entry.first, entry.second, format, texture, fullPath)) {
            ++added;
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) logWarning("SpriteFrameCache: %s: %d frames skipped", fullPath.c_str(), skipped);
    mLoadedFiles.insert(fullPath);
    // Partial success counts: 3 frames added and 2 skipped give true, 0 added and 2 skipped give
    // false, and an empty frames dictionary gives true.
    return added > 0 || skipped == 0;
}

bool SpriteFrameCache::addFrame(const std::string& name, const Value& value, int format, Texture2D* texture,
                                const std::string& file)
{
    FrameData f;
    bool read = false;
    if (value.getType() == Value::Type::eMap) {
        if (format == 0) read = readFormat0(value, f);
        if (format == 1 || format == 2) read = readFormat1or2(value, format, f);
        if (format == 3) read = readFormat3(value, f);
    }
    if (!read) {
        logWarning("SpriteFrameCache: frame %s of %s cannot be read", name.c_str(), file.c_str());
        return false;
    }
    if (!fitsTexture(f, *texture)) {
        logWarning("SpriteFrameCache: frame %s {{%g,%g},{%g,%g}}%s does not fit its %dx%d texture",
                   name.c_str(), f.rect.origin.x, f.rect.origin.y, f.rect.size.width, f.rect.size.height,
                   f.rotated ? " rotated" : "", texture->getPixelsWide(), texture->getPixelsHigh());
        return false;
    }
    // A trimmed picture is never larger untrimmed than trimmed.
    if (f.originalSize.width < f.rect.size.width) f.originalSize.width = f.rect.size.width;
    if (f.originalSize.height < f.rect.size.height) f.originalSize.height = f.rect.size.height;

    // Not autoreleased: the cache's reference is the only one, so "unused" means unused at once.
    auto* frame = new SpriteFrame();
    frame->initWithTextureInPixels(texture, f.rect, f.rotated, f.offset, f.originalSize);
    putFrame(name, frame, file);
    // An alias points to the name and not to the frame, so it follows when another frame is later
    // stored under that name.
    for (const std::string& alias : f.aliases)
        mAliases[alias] = name;
    return true;
}

void SpriteFrameCache::putFrame(const std::string& name, SpriteFrame* frame, const std::string& file)
{
    // Indexing creates an entry with a null frame for a new name, hence the test before the
    // release. Overwriting the file moves the name to the new list, so removing the earlier list's
    // frames leaves this one in place.
    Entry& entry = mFrames[name];
    SpriteFrame* old = entry.frame;
    entry.frame = frame;
    entry.file = file;
    // The old frame is released last, when the entry no longer points to it. Adding the same frame
    // again is fine too, since the caller has brought a fresh reference for putFrame to take over.
    if (old) old->release();
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame) {
        logWarning("SpriteFrameCache: no frame to add as %s", name.c_str());
        return;
    }
    // putFrame takes over a reference, so one is added for it here and the caller keeps its own.
    frame->retain();
    putFrame(name, frame, std::string());
}

// ---------------------------------------------------------------- lookup

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const
{
    // A real frame name wins over an equal alias, and an alias is followed one step only. The
    // frame is returned without an added reference, so a caller that keeps it past its removal
    // from the cache must retain it.
    auto it = mFrames.find(name);
    if (it == mFrames.end()) {
        auto alias = mAliases.find(name);
        if (alias != mAliases.end()) it = mFrames.find(alias->second);
    }
    if (it == mFrames.end()) {
        logWarning("SpriteFrameCache: Frame '%s' not found", name.c_str());
        return nullptr;
    }
    return it->second.frame;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const
{
    // An alias is enough by itself: it is stored after its frame, and eraseFrames drops it once
    // that frame is gone.
    return mFrames.count(name) || mAliases.count(name);
}

bool SpriteFrameCache::isFileLoaded(const std::string& plist) const
{
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(plist);
    // If the path no longer resolves, the argument is compared as given, so a list whose file has
    // disappeared can still be found by its full path.
    return mLoadedFiles.count(fullPath.empty() ? plist : fullPath) > 0;
}

// ---------------------------------------------------------------- removal

template <class Predicate> std::set<std::string> SpriteFrameCache::eraseFrames(Predicate picks)
{
    std::set<std::string> files;
    // Releasing is put off until both maps are settled, since a release may destroy the frame.
    std::vector<SpriteFrame*> released;
    for (auto it = mFrames.begin(); it != mFrames.end();) {
        if (picks(it->first, it->second)) {
            files.insert(it->second.file);
            released.push_back(it->second.frame);
            it = mFrames.erase(it);
        } else {
            ++it;
        }
    }
    // Runs after the frames are erased, so an alias goes exactly when its target name is no longer
    // in the map.
    for (auto it = mAliases.begin(); it != mAliases.end();) {
        it = mFrames.count(it->second) ? std::next(it) : mAliases.erase(it);
    }
    for (SpriteFrame* frame : released)
        frame->release();
    return files;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    auto alias = mAliases.find(name);
    // A copy is needed, because eraseFrames deletes the alias entry that holds this string while
    // it is at work.
    std::string target = alias != mAliases.end() ? alias->second : name;
    std::set<std::string> files =
        eraseFrames([&](const std::string& key, const Entry&) { return key == target; });
    // The list now lacks a frame, so it is forgotten; loading it again restores the frame and
    // replaces those of its frames that are still cached.
    for (const std::string& file : files)
        mLoadedFiles.erase(file);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(plist);
    // Falls back to the argument itself, so frames can still be removed by full path after their
    // list file has gone.
    if (fullPath.empty()) fullPath = plist;
    eraseFrames([&](const std::string&, const Entry& e) { return e.file == fullPath; });
    mLoadedFiles.erase(fullPath);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture)
{
    std::set<std::string> files =
        eraseFrames([&](const std::string&, const Entry& e) { return e.frame->getTexture() == texture; });
    for (const std::string& file : files)
        mLoadedFiles.erase(file);
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    // A count of 1 is the cache's own reference. A frame that also awaits release by an
    // autorelease pool counts as used until the pool lets go.
    std::set<std::string> files =
        eraseFrames([](const std::string&, const Entry& e) { return e.frame->getReferenceCount() == 1; });
    for (const std::string& file : files)
        mLoadedFiles.erase(file);
    if (!files.empty()) logDebug("SpriteFrameCache: removed unused frames of %zu lists", files.size());
}

void SpriteFrameCache::removeSpriteFrames()
{
    eraseFrames([](const std::string&, const Entry&) { return true; });
    // Clearing the whole set also forgets lists that had no frames left in the map, which
    // eraseFrames could not have returned.
    mLoadedFiles.clear();
}

} // namespace engine
