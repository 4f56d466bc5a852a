/*
 * Tests where screenshots are put and what they are called. The first test feeds picturesDirOf
 * plain text; the fixture tests build a throwaway home folder on disk and ask find and newFilePath
 * about it. The last one runs a headless HostApp with HOME pointing at that folder and opens the
 * file it wrote. That test changes the process environment, so a HOME that was set is put back on
 * both ways out.
 */
#include "desktop/ScreenshotFolder.h"
#include "desktop/HostApp.h"
#include "desktop/ScreenRegistry.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace desktop {
namespace {

TEST(ScreenshotFolderTest, ReadsThePicturesDirOfUserDirs)
{
    struct Case {
        const char* userDirs;
        const char* expected;
    };
    // $HOME is replaced by the second argument, so "$HOME/Bilder" with /home/ann gives
    // /home/ann/Bilder, while an absolute path is taken as it stands. Leading spaces and a
    // carriage return at the line's end do no harm, and an empty result means no usable folder was
    // named.
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ann/Bilder"},
        {"# a comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/srv/pics\"\r\n", "/srv/pics"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},        // the home folder itself: none
        {"XDG_PICTURES_DIR=\"relative/pics\"\n", ""}, // not a path of its own
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", ""},    // unquoted: not the file's form
        {"XDG_PICTURES_DIR=\"\n", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userDirs);
        EXPECT_EQ(ScreenshotFolder::picturesDirOf(c.userDirs, "/home/ann"), c.expected);
    }
    EXPECT_EQ(ScreenshotFolder::picturesDirOf("XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", ""), "");
}

class ScreenshotFolderFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the unique name over the X's, so this must be a writable array, not a
        // string literal.
        char folder[] = "/tmp/hoplark-shots-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        mHome = folder;
        mkdir((mHome + "/data").c_str(), 0700);
    }
    void TearDown() override { std::system(("rm -rf '" + mHome + "'").c_str()); }

    std::string mHome;
};

// The XDG folder while it exists, else ~/Pictures, else the data folder.
TEST_F(ScreenshotFolderFilesTest, FallsBackFromTheXdgFolderToPicturesToTheDataFolder)
{
    const std::string data = mHome + "/data";
    // No Pictures folder exists yet. The steps below add one candidate at a time, so their order
    // decides which fallback each check sees.
    EXPECT_EQ(ScreenshotFolder::find(mHome, "", data), data);
    EXPECT_EQ(ScreenshotFolder::find("", "", data), data);
    mkdir((mHome + "/Pictures").c_str(), 0700);
    EXPECT_EQ(ScreenshotFolder::find(mHome, "", data), mHome + "/Pictures");
    mkdir((mHome + "/.config").c_str(), 0700);
    std::ofstream(mHome + "/.config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    EXPECT_EQ(ScreenshotFolder::find(mHome, "", data), mHome + "/Pictures") << "Fotos does not exist yet";
    mkdir((mHome + "/Fotos").c_str(), 0700);
    EXPECT_EQ(ScreenshotFolder::find(mHome, "", data), mHome + "/Fotos");
    EXPECT_EQ(ScreenshotFolder::find(mHome, mHome + "/elsewhere", data), mHome + "/Pictures")
        << "XDG_CONFIG_HOME is where user-dirs.dirs is looked for";
}

TEST_F(ScreenshotFolderFilesTest, TwoShotsInOneSecondGetTwoFiles)
{
    const std::string first = ScreenshotFolder::newFilePath(mHome, 1767000000);
    EXPECT_EQ(first.rfind(mHome + "/hoplark-", 0), 0u);
    EXPECT_EQ(first.substr(first.size() - 4), ".png");
    // The name counts as taken once the file exists; without this write the second call would have
    // nothing to avoid.
    std::ofstream(first) << "taken";
    const std::string second = ScreenshotFolder::newFilePath(mHome, 1767000000);
    EXPECT_NE(second, first);
    EXPECT_EQ(second.substr(second.size() - 6), "-2.png");
}

// What F12 asks for: the next frame drawn, as a PNG in ~/Pictures.
TEST_F(ScreenshotFolderFilesTest, ThePlayersScreenshotGoesIntoThePicturesFolder)
{
    mkdir((mHome + "/Pictures").c_str(), 0700);
    const char* savedHome = std::getenv("HOME");
    // Copied because the setenv below may invalidate the pointer getenv gave.
    const std::string home = savedHome ? savedHome : "";
    setenv("HOME", mHome.c_str(), 1);
    ScreenRegistry screens;
    screens.add("blank", "an empty scene", [] { return engine::Scene::create(); });
    HostOptions options;
    options.headless = true;
    options.frames = 3;
    options.start = "blank";
    options.dataDir = mHome + "/data";
    HostApp app(options, screens);
    if (!app.start()) {
        app.shutdown();
        if (savedHome) setenv("HOME", home.c_str(), 1);
        GTEST_SKIP() << "no GL context on this machine";
    }
    app.step();
    // Asked between frames: the loop below has to draw another frame for the shot to be taken.
    app.requestPlayerScreenshot();
    while (app.step()) {
    }
    app.shutdown();
    if (savedHome) setenv("HOME", home.c_str(), 1);
    const std::string shot = app.lastPlayerScreenshot();
    EXPECT_EQ(shot.rfind(mHome + "/Pictures/hoplark-", 0), 0u) << shot;
    std::ifstream png(shot, std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    // A PNG file starts with one non-ASCII byte followed by the letters PNG, hence the + 1.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

} // namespace
} // namespace desktop
