/*
 * Checks loading sprite frames from property lists, looking them up, and removing them again. Most
 * tests load a fixture list through the shared cache and compare frames by value or by pointer,
 * where an equal pointer shows that nothing was loaded anew. The cache also remembers which lists
 * are loaded, and that mark has to follow the frames: set on success, absent after a failure, gone
 * once frames are removed. The removal tests rest on reference counts, since frames keep textures
 * alive.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "tests/engine/scene/SceneDrawRecorder.h"

using namespace engine;

namespace {

class SpriteFrameCacheTest : public engine::testing::SceneDrawTest {
protected:
    // Fetched anew on every call because the base tear-down destroys the instance after each test.
    SpriteFrameCache& cache() { return *SpriteFrameCache::getInstance(); }
};

struct ExpectedFrame {
    const char* name;
    Rect rect;
    bool rotated;
    Vec2 offset;
    Size originalSize;
};

// The order matters, since the format tests compare a list of n frames with the first n entries.
// The rectangle of a rotated frame has its upright size: rotated.png is 6 x 4, the same as its
// original size.
const ExpectedFrame kAtlasFrames[] = {
    {"box.png", {0.f, 0.f, 8.f, 6.f}, false, {0.f, 0.f}, {8.f, 6.f}},
    {"trimmed.png", {8.f, 0.f, 6.f, 4.f}, false, {1.f, -1.f}, {8.f, 8.f}},
    {"rotated.png", {16.f, 0.f, 6.f, 4.f}, true, {0.f, 0.f}, {6.f, 4.f}},
    {"rotated_trimmed.png", {22.f, 0.f, 4.f, 2.f}, true, {1.f, 2.f}, {6.f, 6.f}},
};

void expectFrame(const SpriteFrame* frame, const ExpectedFrame& e)
{
    // Ends this helper only; the calling test goes on with its next frame.
    ASSERT_NE(frame, nullptr) << e.name;
    EXPECT_EQ(frame->getRect(), e.rect) << e.name;
    // Points and pixels agree because the content scale factor is 1 here.
    EXPECT_EQ(frame->getRectInPixels(), e.rect) << e.name;
    EXPECT_EQ(frame->isRotated(), e.rotated) << e.name;
    EXPECT_EQ(frame->getOffset(), e.offset) << e.name;
    EXPECT_EQ(frame->getOriginalSize(), e.originalSize) << e.name;
}

TEST_F(SpriteFrameCacheTest, ReadsRotatedAndTrimmedFramesAndSkipsBadOnes)
{
    ASSERT_TRUE(cache().addSpriteFramesWithFile(dataPath("sprites_atlas.plist")));
    // The list also has entries that cannot be used; they are left out without failing the load.
    EXPECT_EQ(cache().getSpriteFrameCount(), 4u);
    for (const ExpectedFrame& e : kAtlasFrames)
        expectFrame(cache().spriteFrameByName(e.name), e);

    // The texture named by the metadata, found next to the list, shared by every frame.
    Texture2D* texture = cache().spriteFrameByName("box.png")->getTexture();
    ASSERT_NE(texture, nullptr);
    // The list was opened by its full path, yet the texture is found in the cache under its bare
    // file name.
    EXPECT_EQ(texture, TextureCache::getInstance()->textureForKey("sprites_atlas.png"));
    EXPECT_EQ(texture->getPixelsWide(), 32);
    for (const ExpectedFrame& e : kAtlasFrames)
        EXPECT_EQ(cache().spriteFrameByName(e.name)->getTexture(), texture);

    EXPECT_TRUE(logs().contains("outside.png"));
    EXPECT_TRUE(logs().contains("bad_rect.png"));
    // Looking up a missing name returns null and logs it, so callers have to check.
    EXPECT_EQ(cache().spriteFrameByName("outside.png"), nullptr);
    EXPECT_TRUE(logs().contains("'outside.png' not found"));
}

TEST_F(SpriteFrameCacheTest, OtherFormatsGiveTheSameFrames)
{
    const struct {
        const char* list;
        std::size_t frames;
    } cases[] = {{"sprites_format0.plist", 2}, {"sprites_format3.plist", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        // Without this, frames from the previous list would stay, and the count and values below
        // could pass on the strength of those.
        cache().removeSpriteFrames();
        ASSERT_TRUE(cache().addSpriteFramesWithFile(c.list));
        // Aliases are not counted: format 3 still gives 4 although crate.png can be looked up as
        // well.
        EXPECT_EQ(cache().getSpriteFrameCount(), c.frames);
        for (std::size_t i = 0; i < c.frames; ++i)
            expectFrame(cache().spriteFrameByName(kAtlasFrames[i].name), kAtlasFrames[i]);
    }
    // Format 3 names aliases for frames.
    EXPECT_EQ(cache().spriteFrameByName("crate.png"), cache().spriteFrameByName("box.png"));
}

TEST_F(SpriteFrameCacheTest, BrokenListsAddNothingAndDoNotCrash)
{
    const struct {
        const char* list;
        const char* logged;
    } cases[] = {
        {"truncated.plist", "could not read frame list"},
        {"frames_not_dict.plist", "has no frames dictionary"},
        {"unknown_format.plist", "format 7"},
        {"missing_texture.plist", "could not load texture"},
        {"no_such_list.plist", "frame list not found"},
        {"sprites_atlas.png", "could not read frame list"}, // not a property list at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        // Messages from the case before must not satisfy this one's check.
        logs().clear();
        EXPECT_FALSE(cache().addSpriteFramesWithFile(c.list));
        EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
        // A failed list is not marked as loaded, so a later attempt reads it again.
        EXPECT_FALSE(cache().isFileLoaded(c.list));
        EXPECT_TRUE(logs().contains(c.logged)) << (logs().lines().empty() ? "" : logs().lines().back());
    }
}

TEST_F(SpriteFrameCacheTest, LoadingAListTwiceKeepsTheFirstFrames)
{
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sprites_atlas.plist"));
    SpriteFrame* first = cache().spriteFrameByName("box.png");
    // The first load logged outside.png; clearing that lets the check below tell whether the file
    // was parsed a second time.
    logs().clear();
    // The same list by another name of the same file.
    ASSERT_TRUE(cache().addSpriteFramesWithFile(dataPath("sprites_atlas.plist")));
    EXPECT_EQ(cache().spriteFrameByName("box.png"), first);
    EXPECT_FALSE(logs().contains("outside.png")); // not read again
    EXPECT_TRUE(cache().isFileLoaded("sprites_atlas.plist"));
}

TEST_F(SpriteFrameCacheTest, RemovingFramesOfAListLeavesOthersAndAllowsReloading)
{
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sprites_atlas.plist"));
    Texture2D* texture = cache().spriteFrameByName("box.png")->getTexture();
    // This frame shares the atlas texture but comes from no list, so removing the list's frames
    // has to spare it.
    auto* own = SpriteFrame::createWithTexture(texture, Rect(0.f, 8.f, 4.f, 4.f));
    cache().addSpriteFrame(own, "own.png");

    cache().removeSpriteFramesFromFile("sprites_atlas.plist");
    // Asks without the "not found" message that spriteFrameByName would log.
    EXPECT_FALSE(cache().hasSpriteFrame("box.png"));
    EXPECT_EQ(cache().spriteFrameByName("own.png"), own);
    // If the mark stayed, the load below would be taken for a repeat and bring no frames back.
    EXPECT_FALSE(cache().isFileLoaded("sprites_atlas.plist"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sprites_atlas.plist"));
    EXPECT_TRUE(cache().hasSpriteFrame("box.png"));
}

TEST_F(SpriteFrameCacheTest, UnusedFramesAndThenUnusedTexturesGo)
{
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sprites_atlas.plist"));
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(sprite, nullptr);
    SpriteFrame* kept = cache().spriteFrameByName("box.png");
    // Stands in for an outside user: with this reference the frame counts as used when the others
    // are swept out.
    kept->retain();

    cache().removeUnusedSpriteFrames();
    // The sprite holds the texture, not the frame: only the retained frame stays.
    EXPECT_EQ(cache().getSpriteFrameCount(), 1u);
    EXPECT_TRUE(cache().hasSpriteFrame("box.png"));
    // Losing some of its frames is enough to unmark the list, so that loading it again can restore
    // them.
    EXPECT_FALSE(cache().isFileLoaded("sprites_atlas.plist"));

    // The texture has to survive this sweep, as the kept frame and the sprite still hold it.
    TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_NE(TextureCache::getInstance()->textureForKey("sprites_atlas.png"), nullptr);
    kept->release();
    cache().removeUnusedSpriteFrames();
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
    Texture2D* texture = sprite->getTexture();
    // Keeps the pointer valid while the sprite lets go of the texture. After the matching release
    // the cache is the last holder, and the next sweep removes it.
    texture->retain();
    sprite->setTexture(nullptr);
    texture->release();
    TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_EQ(TextureCache::getInstance()->textureForKey("sprites_atlas.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, AGivenTextureIsUsedInsteadOfTheNamedOne)
{
    std::vector<std::uint8_t> pixels(64 * 32 * 4, 0);
    auto* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithRGBA(pixels.data(), 64, 32, true, false));
    // The broken-list test shows this same list failing because its texture cannot be loaded. With
    // a texture passed in, the named one is not needed and the load succeeds.
    ASSERT_TRUE(cache().addSpriteFramesWithFile("missing_texture.plist", texture));
    EXPECT_EQ(cache().spriteFrameByName("box.png")->getTexture(), texture);
    // Gives up the reference from `new`; the cached frames go on holding the texture.
    texture->release();
}

} // namespace
