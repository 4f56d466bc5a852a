/*
 * Tests how the window's last place is read, written and overruled. The text holds x, y, width and
 * height in that order; parse accepts or refuses it, format writes it back, and save and load keep
 * it in window.txt in the data folder. parseHostOptions sets windowGiven when the command line
 * picks a size.
 */
#include "desktop/WindowPlacement.h"
#include "desktop/HostOptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace desktop {
namespace {

TEST(WindowPlacementTest, ParsesOnlyFourWholeNumbersWithinBounds)
{
    struct Case {
        const char* text;
        bool ok;
    };
    // A negative x is accepted, as for a screen left of the main one, but 999999 is too far out. A
    // fifth number, a width of 100 and a height of 99999 are refused as well.
    const Case cases[] = {
        {"10 20 1280 720\n", true},  {"-1900 0 800 600", true}, {"10 20 1280", false},
        {"10 20 1280 720 5", false}, {"10 20 100 720", false},  {"10 20 1280 99999", false},
        {"999999 0 800 600", false}, {"a b c d", false},        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WindowPlacement placement;
        EXPECT_EQ(WindowPlacement::parse(c.text, placement), c.ok);
    }
    WindowPlacement placement;
    ASSERT_TRUE(WindowPlacement::parse("-1900 30 800 600", placement));
    EXPECT_EQ(placement.format(), "-1900 30 800 600\n");
}

TEST(WindowPlacementTest, SavedAndLoadedFromTheDataFolderAndABrokenFileIsIgnored)
{
    char folder[] = "/tmp/hoplark-window-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string data = folder;
    WindowPlacement loaded;
    EXPECT_FALSE(WindowPlacement::load(data, loaded));
    WindowPlacement saved;
    saved.x = 40;
    saved.y = 50;
    saved.width = 1024;
    saved.height = 768;
    // Saved with a trailing slash and loaded without: both must name the same file.
    ASSERT_TRUE(saved.save(data + "/"));
    ASSERT_TRUE(WindowPlacement::load(data, loaded));
    EXPECT_EQ(loaded.format(), saved.format());
    // A thousand digits are far more than an integer can hold, so load must refuse them.
    std::ofstream(data + "/window.txt") << std::string(1000, '7');
    EXPECT_FALSE(WindowPlacement::load(data, loaded));
    std::remove((data + "/window.txt").c_str());
    rmdir(folder);
}

// --size and --window choose the window: its last place is then not restored.
TEST(WindowPlacementTest, TheCommandLineSizeWins)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--size", "800x600"}, std::vector<std::string>{"--window", "800x600"}}) {
        HostOptions options;
        std::string error;
        ASSERT_TRUE(parseHostOptions(args, options, error)) << error;
        EXPECT_TRUE(options.windowGiven);
    }
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parseHostOptions({"--frames", "3"}, options, error)) << error;
    EXPECT_FALSE(options.windowGiven);
}

} // namespace
} // namespace desktop
