/*
 * Tests file access on real folders: lookup through search paths, size-limited reads, whole-file
 * writes, the writable folder and nested directories. The helpers prepare, list and delete files
 * with streams and POSIX calls, so results can be checked independently of the class being tested.
 * FileUtils is a single shared instance, so the fixture saves its search paths, gives the test its
 * own root folder and resets the settings before deleting that folder.
 */
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using engine::FileUtils;

namespace {

// The temporary stream closes at the end of the statement, so the content can be read back as soon
// as this returns. The parent folder must already exist.
void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

// A folder that can't be opened gives an empty list, just like an empty one. Names come in
// readdir's unspecified order, so a caller expecting several must sort them.
std::vector<std::string> listFolder(const std::string& path)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(path.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            // Keeping these two entries would send removeTree back into the same folder and up
            // into its parent.
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

void removeTree(const std::string& path)
{
    // The list is complete before anything is deleted, so deletions can't disturb a directory
    // stream that is still being read.
    for (const std::string& name : listFolder(path)) {
        std::string child = path + "/" + name;
        struct stat st;
        // lstat looks at a symbolic link itself, so a link to a folder is unlinked and the
        // contents of its target are left alone.
        if (lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            removeTree(child);
        } else {
            unlink(child.c_str());
        }
    }
    // Comes last because rmdir only removes an empty folder.
    rmdir(path.c_str());
}

// Each test works in a fresh temporary folder and leaves the singleton as it found it.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this must be a modifiable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/hoplark-fileutils-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mRoot = pattern;
        mSavedSearchPaths = files().getSearchPaths();
        // Many tests provoke failures on purpose; this sink discards whatever they log.
        engine::setLogSink([](const char*) {});
    }
    void TearDown() override
    {
        engine::setLogSink(nullptr);
        files().setSearchPaths(mSavedSearchPaths);
        files().setWritablePath("");
        removeTree(mRoot);
    }
    FileUtils& files() { return FileUtils::getInstance(); }
    std::string path(const std::string& name) const { return mRoot + "/" + name; }

    std::string mRoot;
    std::vector<std::string> mSavedSearchPaths;
};

TEST_F(FileUtilsTest, RelativeNamesAreLookedUpInSearchPathOrder)
{
    ASSERT_TRUE(files().createDirectory(path("first")));
    ASSERT_TRUE(files().createDirectory(path("second")));
    writeFile(path("first/both.txt"), "first");
    writeFile(path("second/both.txt"), "second");
    writeFile(path("second/only.txt"), "only");
    ASSERT_TRUE(files().createDirectory(path("first/folder.txt")));
    // One path is given without a closing slash and one with it; the stored form ends in a slash
    // either way.
    files().setSearchPaths({path("first"), path("second/")});

    EXPECT_EQ(files().getSearchPaths()[0], path("first/"));
    EXPECT_EQ(files().fullPathForFilename("both.txt"), path("first/both.txt"));
    EXPECT_EQ(files().fullPathForFilename("only.txt"), path("second/only.txt"));
    EXPECT_EQ(files().getStringFromFile("only.txt"), "only");
    // A folder of that name is not a file: the search goes on.
    EXPECT_EQ(files().fullPathForFilename("folder.txt"), "");
    EXPECT_EQ(files().fullPathForFilename("missing.txt"), "");
    EXPECT_FALSE(files().isFileExist("missing.txt"));
    // A full path bypasses the search, which would otherwise have found the copy in the first
    // folder.
    EXPECT_EQ(files().fullPathForFilename(path("second/both.txt")), path("second/both.txt"));
    EXPECT_EQ(files().fullPathForFilename(""), "");

    // The flag moves the folder to the front although it is already listed, so the same name now
    // finds the second copy.
    files().addSearchPath(path("second"), true);
    EXPECT_EQ(files().getStringFromFile("both.txt"), "second");
}

TEST_F(FileUtilsTest, ReadsEnforceTheSizeLimit)
{
    writeFile(path("ten.bin"), "0123456789");
    writeFile(path("empty.bin"), "");
    std::vector<unsigned char> data;
    // The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9.
    EXPECT_TRUE(files().readFile(path("ten.bin"), data, 10));
    EXPECT_EQ(std::string(data.begin(), data.end()), "0123456789");
    EXPECT_FALSE(files().readFile(path("ten.bin"), data, 9));
    // The ten bytes from the successful read must not survive the refused one.
    EXPECT_TRUE(data.empty());
    EXPECT_TRUE(files().getDataFromFile(path("ten.bin"), 9).empty());

    // Old content is put in so that reading an empty file has to clear the buffer, not merely add
    // nothing to it.
    data.assign(3, 'x');
    EXPECT_TRUE(files().readFile(path("empty.bin"), data));
    EXPECT_TRUE(data.empty());
    EXPECT_FALSE(files().readFile(mRoot, data));
    EXPECT_FALSE(files().readFile(path("missing.bin"), data));
}

TEST_F(FileUtilsTest, ReadsOfFilesWithoutASizeStopAtTheLimit)
{
    // /proc files report size 0 but have content; the limit holds on what arrives.
    std::vector<unsigned char> data;
    ASSERT_TRUE(files().readFile("/proc/self/status", data));
    EXPECT_FALSE(data.empty());
    EXPECT_FALSE(files().readFile("/proc/self/status", data, 8));
}

TEST_F(FileUtilsTest, WritesReplaceTheWholeFileAndLeaveNoTemporaries)
{
    std::string target = path("save.dat");
    ASSERT_TRUE(files().writeStringToFile("first version, fairly long", target));
    // The new text is shorter than the old, so writing over the file without truncating it would
    // leave a tail of the first version.
    ASSERT_TRUE(files().writeStringToFile("second", target));
    EXPECT_EQ(files().getStringFromFile(target), "second");
    // The exact list also shows that no helper file stays beside the target.
    EXPECT_EQ(listFolder(mRoot), std::vector<std::string>{"save.dat"});

    // The zero byte in front would end a C string at once, so this only passes if the given length
    // is used.
    const unsigned char bytes[] = {0, 1, 2, 255};
    ASSERT_TRUE(files().writeDataToFile(bytes, sizeof bytes, target));
    EXPECT_EQ(files().getDataFromFile(target), std::vector<unsigned char>(bytes, bytes + 4));
}

TEST_F(FileUtilsTest, AFailedWriteKeepsTheOldContent)
{
    std::string target = path("save.dat");
    ASSERT_TRUE(files().writeStringToFile("good", target));
    ASSERT_TRUE(files().createDirectory(path("busy")));
    writeFile(path("busy/inside"), "x");

    // Renaming over a non-empty folder fails after the data was written.
    EXPECT_FALSE(files().writeStringToFile("bad", path("busy")));
    // save.dat is a regular file and can't serve as a parent folder.
    EXPECT_FALSE(files().writeStringToFile("bad", path("save.dat/child")));
    // A path ending in a slash names no file to write.
    EXPECT_FALSE(files().writeStringToFile("bad", path("trailing/")));
    // 300 characters exceed the 255 bytes that common Linux file systems allow for one name.
    std::string tooLong(300, 'n');
    EXPECT_FALSE(files().writeStringToFile("bad", path(tooLong)));

    EXPECT_EQ(files().getStringFromFile(target), "good");
    auto names = listFolder(mRoot);
    std::sort(names.begin(), names.end());
    // Just these two names means that none of the four failed writes left a temporary file or a
    // new folder behind.
    EXPECT_EQ(names, (std::vector<std::string>{"busy", "save.dat"}));
}

TEST_F(FileUtilsTest, WritesKeepTheModeOfTheFileTheyReplace)
{
    std::string target = path("shared.txt");
    writeFile(target, "old");
    // chmod sets the mode regardless of the umask. 0640 differs from the common default of 0644,
    // so a replacement with a fresh mode would be noticed.
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    ASSERT_TRUE(files().writeStringToFile("new", target));
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(FileUtilsTest, RelativeWritesGoToTheWritableFolder)
{
    // The folder doesn't exist yet: setting the path creates it and adds the closing slash.
    files().setWritablePath(path("data"));
    EXPECT_EQ(files().getWritablePath(), path("data/"));
    EXPECT_TRUE(files().isDirectoryExist(path("data")));

    // The missing "pictures" folder is created on the way. The backslash and percent signs are
    // part of the file name and must be kept undecoded.
    ASSERT_TRUE(files().writeStringToFile("cached", "pictures/\\http%3A%2F%2Fx"));
    EXPECT_EQ(files().getStringFromFile(path("data/pictures/\\http%3A%2F%2Fx")), "cached");
    std::time_t modified = 0;
    // Time lookup and removal take the same relative name as the write, so all three must resolve
    // it against the writable folder.
    EXPECT_TRUE(files().getFileModificationTime("pictures/\\http%3A%2F%2Fx", modified));
    EXPECT_GT(modified, 0);

    EXPECT_TRUE(files().removeFile("pictures/\\http%3A%2F%2Fx"));
    EXPECT_FALSE(files().removeFile("pictures/\\http%3A%2F%2Fx"));
    EXPECT_FALSE(files().getFileModificationTime("pictures/\\http%3A%2F%2Fx", modified));
}

TEST_F(FileUtilsTest, DefaultWritableFolderFollowsXdgThenHome)
{
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Both values are copied before the first setenv, since the pointers may not stay valid after
    // it.
    std::string xdg = savedXdg ? savedXdg : "";
    std::string home = savedHome ? savedHome : "";

    setenv("XDG_DATA_HOME", path("xdg").c_str(), 1);
    // The environment has to be changed before the path is reset, so that the default reflects the
    // new variables.
    files().setWritablePath("");
    EXPECT_EQ(files().getWritablePath(), path("xdg/hoplark/"));
    EXPECT_TRUE(files().isDirectoryExist(path("xdg/hoplark")));

    // A relative XDG_DATA_HOME is to be ignored.
    setenv("XDG_DATA_HOME", "relative", 1);
    setenv("HOME", path("home").c_str(), 1);
    files().setWritablePath("");
    EXPECT_EQ(files().getWritablePath(), path("home/.local/share/hoplark/"));
    EXPECT_TRUE(files().isDirectoryExist(path("home/.local/share/hoplark")));

    // Puts both variables back, removing those that weren't set, so later tests see the original
    // environment.
    if (savedXdg)
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (savedHome)
        setenv("HOME", home.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST_F(FileUtilsTest, CreatesNestedFolders)
{
    EXPECT_TRUE(files().createDirectory(path("a/b/c")));
    EXPECT_TRUE(files().isDirectoryExist(path("a/b/c")));
    // A folder that already exists counts as success, with or without a closing slash.
    EXPECT_TRUE(files().createDirectory(path("a/b/c/")));
    writeFile(path("file"), "x");
    // A regular file in the middle of the path can't hold a subfolder, so creation must fail.
    EXPECT_FALSE(files().createDirectory(path("file/sub")));
    EXPECT_FALSE(files().createDirectory(""));
}

} // namespace
