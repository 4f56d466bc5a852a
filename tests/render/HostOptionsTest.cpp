/*
 * Checks how the desktop program's command line becomes a HostOptions value. Each case passes the
 * arguments without a program name and gets back true with the options filled in, or false with a
 * message naming the trouble. Besides single values, the parser checks options against each other
 * and narrows a view that is too wide, so some results differ from what was typed.
 */
#include "desktop/HostOptions.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

TEST(HostOptionsTest, ReadsEveryOption)
{
    HostOptions o;
    std::string error;
    // All options go in together, so this also shows that they do not disturb each other. The view
    // size and the window size differ on purpose, to catch one being stored as the other. 800 /
    // 480 is about 1.67, narrow enough to be kept as asked.
    ASSERT_TRUE(parseHostOptions({"--headless",
                                  "--size",
                                  "800x480",
                                  "--frames",
                                  "120",
                                  "--screenshot",
                                  "a.png",
                                  "--screenshot-frame",
                                  "60",
                                  "--screenshot-every",
                                  "30",
                                  "--script",
                                  "s.txt",
                                  "--seed",
                                  "7",
                                  "--data-dir",
                                  "/tmp/d",
                                  "--assets",
                                  "/tmp/a",
                                  "--start",
                                  "demo",
                                  "--stats",
                                  "--verbose",
                                  "--lose-context-at",
                                  "30",
                                  "--gl",
                                  "desktop",
                                  "--no-vsync",
                                  "--fullscreen",
                                  "--window",
                                  "1024x600",
                                  "--billing",
                                  "pending"},
                                 o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 480);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.screenshotPath, "a.png");
    EXPECT_EQ(o.screenshotFrame, 60);
    EXPECT_EQ(o.screenshotEvery, 30);
    EXPECT_EQ(o.scriptPath, "s.txt");
    // The flag tells a seed given by the user from one left at its default.
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.seed, 7);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "/tmp/a");
    EXPECT_EQ(o.start, "demo");
    EXPECT_TRUE(o.stats);
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(o.loseContextAt, 30);
    EXPECT_TRUE(o.desktopGl);
    EXPECT_FALSE(o.vsync);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.windowWidth, 1024);
    EXPECT_EQ(o.windowHeight, 600);
    EXPECT_EQ(o.billing, "pending");
}

TEST(HostOptionsTest, DefaultsToAWindowOf1280x720RunningUntilClosed)
{
    HostOptions o;
    std::string error;
    // An empty argument list is valid and leaves the defaults alone.
    ASSERT_TRUE(parseHostOptions({}, o, error));
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    // -1 means no frame limit; a limit of 0 cannot be asked for, as the refusals below show.
    EXPECT_EQ(o.frames, -1);
    EXPECT_FALSE(o.headless);
    EXPECT_TRUE(o.vsync);
    EXPECT_FALSE(o.verbose);
}

TEST(HostOptionsTest, ViewsWiderThanTheRunFramesWellArePillarboxed)
{
    struct Case {
        std::vector<std::string> args;
        int width, height, windowWidth, windowHeight;
    };
    // The view is at most 1.9 times as wide as it is high: 1080 * 1.9 = 2052 and 1000 * 1.9 =
    // 1900. When it is narrowed, the window keeps the size asked for, unless --window gives
    // another. A window of 0 x 0 means neither happened.
    const Case cases[] = {
        {{"--size", "1024x768"}, 1024, 768, 0, 0},         // 4:3 as asked
        {{"--size", "1280x720"}, 1280, 720, 0, 0},         // 16:9 as asked
        {{"--size", "2520x1080"}, 2052, 1080, 2520, 1080}, // 21:9: a 19:10 view in a 21:9 window
        {{"--size", "3200x1000", "--window", "1600x500"}, 1900, 1000, 1600, 500},
    };
    for (const Case& c : cases) {
        HostOptions o;
        std::string error;
        ASSERT_TRUE(parseHostOptions(c.args, o, error)) << error;
        EXPECT_EQ(o.width, c.width) << c.args[1];
        EXPECT_EQ(o.height, c.height) << c.args[1];
        EXPECT_EQ(o.windowWidth, c.windowWidth) << c.args[1];
        EXPECT_EQ(o.windowHeight, c.windowHeight) << c.args[1];
    }
}

TEST(HostOptionsTest, RefusesBadArgumentsNamingThem)
{
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Numbers must be whole, in range and free of trailing text, so 12abc is refused and not read
    // as 12. The rest cover a missing value, an option that needs another one, an unknown name,
    // and a screenshot at frame 11 of a run that ends after 10.
    const Case cases[] = {
        {{"--size", "800"}, "--size"},
        {{"--size", "800x"}, "--size"},
        {{"--size", "0x480"}, "--size"},
        {{"--size", "99999x480"}, "--size"},
        {{"--size", "-800x480"}, "--size"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "12abc"}, "--frames"},
        {{"--frames"}, "needs a value"},
        {{"--seed", "-1"}, "--seed"},
        {{"--screenshot-frame", "5"}, "--screenshot"},
        {{"--screenshot-every", "60"}, "needs --screenshot"},
        {{"--screenshot", "a.png", "--screenshot-every", "0"}, "--screenshot-every"},
        {{"--frames", "10", "--screenshot", "a.png", "--screenshot-frame", "11"}, "after the last frame"},
        {{"--gl", "vulkan"}, "--gl"},
        {{"--window", "big"}, "--window"},
        {{"--lose-context-at", "x"}, "--lose-context-at"},
        {{"--billing", "refund"}, "--billing"},
        {{"--billing"}, "needs a value"},
        {{"--bogus"}, "unknown option"},
    };
    for (const Case& c : cases) {
        // Fresh options and an empty message for each case, so nothing is left over from the one
        // before.
        HostOptions o;
        std::string error;
        EXPECT_FALSE(parseHostOptions(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

} // namespace
} // namespace desktop
