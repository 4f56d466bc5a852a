/*
 * Exercises the texture cache without a window: pictures are loaded by file name, from bytes or
 * from a decoded image, and the tests compare the returned pointers, the cache's count and the
 * number of textures alive in the renderer. The fixture points the file search at the sprite test
 * data and destroys the cache singleton after each test, so no test finds textures left by
 * another. Two tests swap in a second renderer in place of a lost context and check what reloading
 * rebuilds. Both must put the fixture's renderer back before their local one goes out of scope.
 */
#include "engine/render/TextureCache.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "tests/support/HeadlessDirector.h"
#include "tests/support/LogCapture.h"

#include <cstdio>
#include <filesystem>

#include <unistd.h>
#include <fstream>
#include <vector>

using namespace engine;

namespace {

class TextureCacheTest : public engine::testing::HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        // FileUtils is one shared instance, so the old paths are kept here and put back in
        // TearDown; otherwise later tests would search the sprite folder.
        mSavedSearchPaths = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setSearchPaths({std::string(HOPLARK_TEST_DATA) + "/scene/sprites/"});
    }
    void TearDown() override
    {
        // The cache goes first, because dropping its textures frees them in the renderer that the
        // base fixture still provides at this point.
        TextureCache::destroyInstance();
        FileUtils::getInstance().setSearchPaths(mSavedSearchPaths);
        HeadlessTest::TearDown();
    }
    // Asks for the instance on every call instead of storing a reference, which would dangle once
    // TearDown has destroyed the singleton.
    TextureCache& cache() { return *TextureCache::getInstance(); }
    engine::testing::LogCapture mLog;

private:
    std::vector<std::string> mSavedSearchPaths;
};

// Reads the whole file into memory. A file that cannot be opened gives an empty vector, not an
// error, so a caller that depends on the bytes has to check for that.
std::vector<unsigned char> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// The same file that the search path finds for the plain name "sprites_atlas.png", which lets a
// test ask for one picture under two names.
const std::string kAtlas = std::string(HOPLARK_TEST_DATA) + "/scene/sprites/sprites_atlas.png";

TEST_F(TextureCacheTest, OneFileIsOneTextureWhateverItsName)
{
    Texture2D* byName = cache().addImage("sprites_atlas.png");
    ASSERT_NE(byName, nullptr);
    // Pointer equality shows that the full path led to the entry made for the short name and that
    // no second texture was created.
    EXPECT_EQ(cache().addImage(kAtlas), byName);
    EXPECT_EQ(cache().textureForKey("sprites_atlas.png"), byName);
    EXPECT_EQ(cache().textureForKey(kAtlas), byName);
    EXPECT_EQ(cache().getTextureCount(), 1u);
    EXPECT_EQ(byName->getReferenceCount(), 1u); // the cache's own reference, not autoreleased
    EXPECT_EQ(byName->getContentSize(), Size(32.f, 16.f));
    EXPECT_EQ(renderer().liveTextureCount(), 1u);
}

TEST_F(TextureCacheTest, MissingAndCorruptFilesGiveNullAndALogLine)
{
    const struct {
        const char* file;
        const char* logged;
    } cases[] = {{"nothing_here.png", "file not found: nothing_here.png"},
                 {"corrupt.png", "could not load texture from"},
                 {"", "empty file name"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Clearing in each round stops a message from an earlier row from satisfying the check for
        // this one.
        mLog.clear();
        EXPECT_EQ(cache().addImage(c.file), nullptr);
        EXPECT_TRUE(mLog.contains(c.logged));
    }
    EXPECT_EQ(cache().getTextureCount(), 0u);
}

// Files decoded together on worker threads end up as the same cached textures one at a time
// would give; what cannot be loaded is counted, left uncached, and reported by the later load.
TEST_F(TextureCacheTest, PreloadedFilesAreTheTexturesLaterLoadsFind)
{
    // Cached before the preload, so that the batch below contains a file that needs no loading.
    // Its texture must survive as the same object, as callers may already hold the pointer.
    Texture2D* cachedBefore = cache().addImage("straight_alpha_2x1.png");
    ASSERT_NE(cachedBefore, nullptr);
    mLog.clear();
    // Five names, two failures: the missing file and the corrupt one. The atlas is listed under
    // both its names and one picture is already cached, so the three good names leave just two
    // textures.
    EXPECT_EQ(cache().preloadImages({"sprites_atlas.png", "nothing_here.png", "corrupt.png", kAtlas,
                                     "straight_alpha_2x1.png"}),
              2);
    EXPECT_EQ(cache().getTextureCount(), 2u);
    EXPECT_EQ(renderer().liveTextureCount(), 2u);
    EXPECT_EQ(cache().addImage("straight_alpha_2x1.png"), cachedBefore);
    Texture2D* atlas = cache().textureForKey("sprites_atlas.png");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(cache().addImage(kAtlas), atlas);
    EXPECT_EQ(atlas->getSourcePath(), kAtlas);
    EXPECT_EQ(atlas->getContentSize(), Size(32.f, 16.f));
    EXPECT_FALSE(mLog.contains("nothing_here.png"));
    EXPECT_EQ(cache().addImage("nothing_here.png"), nullptr);
    EXPECT_TRUE(mLog.contains("file not found: nothing_here.png"));
    EXPECT_EQ(cache().getTextureCount(), 2u);
}

// Many copies of one picture under many names decode in parallel into sound textures.
TEST_F(TextureCacheTest, ManyFilesPreloadTogether)
{
    // The process id in the folder name keeps test runs going on at the same time out of each
    // other's files.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("hoplark-preload-" + std::to_string(static_cast<long>(getpid())));
    std::filesystem::create_directories(folder);
    std::vector<std::string> files;
    for (int i = 0; i < 24; ++i) {
        files.push_back((folder / ("copy" + std::to_string(i) + ".png")).string());
        std::filesystem::copy_file(kAtlas, files.back(), std::filesystem::copy_options::overwrite_existing);
    }
    EXPECT_EQ(cache().preloadImages(files), 0);
    // The copies have identical contents but 24 different paths, so 24 textures are expected:
    // entries are told apart by path, not by picture.
    EXPECT_EQ(cache().getTextureCount(), files.size());
    for (const std::string& file : files) {
        Texture2D* texture = cache().textureForKey(file);
        ASSERT_NE(texture, nullptr) << file;
        EXPECT_EQ(texture->getPixelsWide(), 32);
    }
    std::filesystem::remove_all(folder);
}

TEST_F(TextureCacheTest, PicturesFromBytesHonourTheLimitsAndKeepTheirKey)
{
    std::vector<unsigned char> png = fileBytes(kAtlas);
    ASSERT_FALSE(png.empty());
    ImageLimits tight;
    tight.maxWidth = 16; // the picture is 32 wide
    // With a width of 32 against a limit of 16 the picture is refused, and the log names the key,
    // since there is no file name to report.
    EXPECT_EQ(cache().addImageFromData(png.data(), png.size(), "http://x/avatar.png", tight), nullptr);
    EXPECT_TRUE(mLog.contains("http://x/avatar.png"));
    EXPECT_EQ(cache().addImageFromData(nullptr, 10, "null"), nullptr);
    // Starts with the first four bytes of the PNG signature and then departs from it, so a
    // matching beginning alone must not be enough.
    const unsigned char junk[] = {0x89, 'P', 'N', 'G', 0, 0};
    EXPECT_EQ(cache().addImageFromData(junk, sizeof junk, "junk"), nullptr);

    // The same key was refused above under the tight limits. That failure left nothing behind, so
    // the key is free to take the picture now.
    Texture2D* texture = cache().addImageFromData(png.data(), png.size(), "http://x/avatar.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache().textureForKey("http://x/avatar.png"), texture);
    EXPECT_EQ(cache().addImageFromData(png.data(), png.size(), "http://x/avatar.png"), texture);
    EXPECT_EQ(texture->getPixelsWide(), 32);
}

TEST_F(TextureCacheTest, RemovingUnusedTexturesKeepsTheOnesInUse)
{
    Texture2D* used = cache().addImage("sprites_atlas.png");
    Texture2D* unused = cache().addImage("straight_alpha_2x1.png");
    ASSERT_NE(used, nullptr);
    ASSERT_NE(unused, nullptr);
    // The sprite takes its own reference to the texture, which is what sets it apart from the one
    // held by the cache alone.
    Sprite* sprite = Sprite::createWithTexture(used);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(renderer().liveTextureCount(), 2u);

    cache().removeUnusedTextures();
    EXPECT_EQ(cache().textureForKey("sprites_atlas.png"), used);
    EXPECT_EQ(cache().textureForKey("straight_alpha_2x1.png"), nullptr);
    EXPECT_EQ(renderer().liveTextureCount(), 1u);

    // Out of the cache but still drawn by the sprite until it lets go.
    cache().removeTextureForKey("sprites_atlas.png");
    // The two counts part here: the cache holds nothing, while the renderer still has one texture
    // because the sprite's reference keeps it alive.
    EXPECT_EQ(cache().getTextureCount(), 0u);
    EXPECT_EQ(sprite->getTexture(), used);
    EXPECT_EQ(renderer().liveTextureCount(), 1u);
}

TEST_F(TextureCacheTest, RemoveTextureDropsEveryKeyOfIt)
{
    Image image;
    ASSERT_TRUE(image.initWithImageFile(kAtlas));
    Texture2D* texture = cache().addImage(&image, "one");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache().addImage(&image, "one"), texture);
    cache().removeTexture(texture);
    EXPECT_EQ(cache().textureForKey("one"), nullptr);
    EXPECT_EQ(renderer().liveTextureCount(), 0u);
    cache().removeTexture(nullptr);
}

TEST_F(TextureCacheTest, AfterALostContextEveryTextureIsMadeAgain)
{
    cache().addImage("sprites_atlas.png");
    std::vector<unsigned char> png = fileBytes(kAtlas);
    cache().addImageFromData(png.data(), png.size(), "downloaded");
    RenderTexture* drawnInto = RenderTexture::create(8, 8); // not in the cache
    ASSERT_NE(drawnInto, nullptr);
    // Counts textures from a file, from bytes and from a render target. The list covers textures
    // outside the cache too, so the check is for at least three.
    std::size_t live = Texture2D::liveTextures().size();
    ASSERT_GE(live, 3u);

    // Starts with no textures of its own, so a live count equal to the old one after the reload
    // means that each was created again here, the uncached one included.
    NullRenderer newContext;
    director().setRenderer(&newContext);
    EXPECT_EQ(cache().reloadAllTextures(), 0);
    EXPECT_EQ(newContext.liveTextureCount(), live);
    for (Texture2D* t : Texture2D::liveTextures())
        EXPECT_NE(t->getId(), 0u);
    EXPECT_EQ(cache().textureForKey("sprites_atlas.png")->getPixelsWide(), 32);

    // The render texture draws into its new texture.
    drawnInto->begin();
    EXPECT_EQ(newContext.getSurfaceSizeInPixels(), Size(8.f, 8.f));
    drawnInto->end();

    // The order matters: cached textures and then the render texture are released while newContext
    // is still the current renderer, so its count can fall to zero.
    cache().removeAllTextures();
    Director::getInstance()->reset(); // frees the render texture while newContext lives
    EXPECT_EQ(newContext.liveTextureCount(), 0u);
    // newContext is destroyed when the test body ends, before TearDown runs, so the fixture's
    // renderer must be current again by then.
    director().setRenderer(&renderer());
}

TEST_F(TextureCacheTest, AFileThatVanishedBeforeTheReloadIsReported)
{
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("hoplark_texture_cache_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::path copy = dir / "vanishing.png";
    std::filesystem::copy_file(kAtlas, copy, std::filesystem::copy_options::overwrite_existing);
    ASSERT_NE(cache().addImage(copy.string()), nullptr);
    // The loaded texture is unaffected by this. Only the reload needs the file again, and it
    // returns 1 as the number of textures it could not restore.
    std::filesystem::remove(copy);

    NullRenderer newContext;
    director().setRenderer(&newContext);
    EXPECT_EQ(cache().reloadAllTextures(), 1);
    EXPECT_TRUE(mLog.contains("could not reload texture"));
    cache().removeAllTextures();
    director().setRenderer(&renderer());
    std::filesystem::remove_all(dir);
}

} // namespace
