// Every asset name the game's design asks for exists in the generated set, in an atlas that
// every scene drawing it loads (tests/data/assets/expected-assets.txt).
#include "tests/assets/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Parsed form of the expectation list, one vector per kind word. Only frames keep two fields,
// because a frame may be allowed in more than one atlas.
struct Expected {
    std::vector<std::string> atlases;
    std::vector<std::pair<std::vector<std::string>, std::string>> frames; // allowed atlases, frame
    std::vector<std::string> fonts, sounds, music;
};

// "A,B" gives {"A", "B"} and an empty string gives an empty vector. A trailing comma adds no item,
// but "A,,B" keeps an empty one in the middle.
std::vector<std::string> splitComma(const std::string& s)
{
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string item; std::getline(in, item, ',');) out.push_back(item);
    return out;
}

// The list is parsed on the first call and shared by the tests after that. A file that does not
// open raises no error here: it leaves every vector empty.
const Expected& expected()
{
    static const Expected e = [] {
        Expected out;
        std::ifstream in(std::string(HOPLARK_TEST_DATA) + "/assets/expected-assets.txt");
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream words(line);
            std::string kind, a, b;
            // A line "frame A,B x.png" yields kind "frame", a "A,B" and b "x.png". The other kinds
            // use only a, further words are ignored, and a line of unknown kind is dropped.
            words >> kind >> a >> b;
            if (kind == "atlas") out.atlases.push_back(a);
            else if (kind == "frame") out.frames.push_back({splitComma(a), b});
            else if (kind == "font") out.fonts.push_back(a);
            else if (kind == "sound") out.sounds.push_back(a);
            else if (kind == "music") out.music.push_back(a);
        }
        return out;
    }();
    return e;
}

// Cuts at the last dot, so "jump.wav" becomes "jump". Without a dot, rfind gives npos and the
// whole name comes back.
std::string baseName(const std::string& file) { return file.substr(0, file.rfind('.')); }

// The tests below loop over these vectors and would pass without checking anything if the list
// were empty, so its size is pinned here.
TEST(AssetInventory, ExpectationsAreRead)
{
    EXPECT_EQ(expected().atlases.size(), 12u);
    EXPECT_GT(expected().frames.size(), 300u);
    EXPECT_EQ(expected().fonts.size(), 4u);
    EXPECT_GT(expected().sounds.size(), 30u);
    EXPECT_EQ(expected().music.size(), 2u);
}

TEST(AssetInventory, EveryAtlasHasItsTextureAndFrameList)
{
    for (const std::string& atlas : expected().atlases) {
        EXPECT_TRUE(GeneratedAssets::fileExists(atlas + ".pvr.ccz")) << atlas;
        // at() throws for a name that atlasNames() lacks. A listed atlas has an entry even when
        // its plist failed to read, hence the check of loaded.
        const auto& info = GeneratedAssets::get().atlases().at(atlas);
        EXPECT_TRUE(info.loaded) << atlas << ".plist does not read";
        EXPECT_EQ(info.textureFile, atlas + ".pvr.ccz");
        EXPECT_LE(info.textureSize.width, 2048);
        EXPECT_LE(info.textureSize.height, 2048);
    }
}

TEST(AssetInventory, EveryFrameIsInAnAtlasItsScenesLoad)
{
    for (const auto& [allowed, frame] : expected().frames) {
        const std::vector<std::string> found = GeneratedAssets::get().atlasesWithFrame(frame);
        // Must stop the test here, since found.front() below needs a non-empty vector.
        ASSERT_FALSE(found.empty()) << frame << " is missing";
        EXPECT_EQ(found.size(), 1u) << frame << " is in several atlases";
        bool placed = false;
        for (const std::string& a : allowed) placed = placed || a == found.front();
        EXPECT_TRUE(placed) << frame << " is in " << found.front() << ", expected one of " << allowed.front()
                            << (allowed.size() > 1 ? "..." : "");
    }
}

TEST(AssetInventory, FontsHaveTheirPages)
{
    for (const std::string& font : expected().fonts) {
        EXPECT_TRUE(GeneratedAssets::fileExists(font)) << font;
        EXPECT_TRUE(GeneratedAssets::fileExists(baseName(font) + ".png")) << font << " page";
    }
}

TEST(AssetInventory, EveryEffectAndMusicIsAnOggFile)
{
    for (const std::string& sound : expected().sounds) {
        // Sounds are looked up as .ogg whatever extension the list gives them, while music must
        // exist under its exact name.
        EXPECT_TRUE(GeneratedAssets::fileExists(baseName(sound) + ".ogg")) << sound;
    }
    for (const std::string& music : expected().music) EXPECT_TRUE(GeneratedAssets::fileExists(music)) << music;
}

} // namespace

namespace {

// The power-up and store icons take turns in the same slots (the HUD's power-up button, the
// store's holders, the prize dialog), so they must be drawn at one size.
TEST(AssetInventory, PowerUpAndStoreIconsShareOneSize)
{
    const char* icons[] = {"boost.png", "nipples.png", "bomb.png", "magnet.png", "shield.png",
                           "bull.png",  "capsule.png", "star.png", "double_coin.png", "wings.png"};
    const auto& items = GeneratedAssets::get().atlases().at("TexturesItems").frames;
    const auto first = items.find(icons[0]);
    ASSERT_NE(first, items.end());
    for (const char* icon : icons) {
        const auto it = items.find(icon);
        ASSERT_NE(it, items.end()) << icon;
        // Compares the sizes before trimming, so icons with different transparent margins still
        // match.
        EXPECT_EQ(it->second.sourceSize, first->second.sourceSize) << icon;
    }
    // They fit inside the holder they are shown on.
    const auto holder = items.find("powerup_holder.png");
    ASSERT_NE(holder, items.end());
    EXPECT_LT(first->second.sourceSize.width, holder->second.sourceSize.width);
    EXPECT_LE(items.at("cow_avatar.png").sourceSize.width, holder->second.sourceSize.width);
}

} // namespace
