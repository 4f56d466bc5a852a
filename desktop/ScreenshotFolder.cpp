/*
 * Picks the folder for a screenshot, then a file name in it. fromEnvironment hands two environment
 * variables to find, which reads user-dirs.dirs, lets picturesDirOf parse the text and checks the
 * result on disk before it falls back. newFilePath works on whatever folder the caller passes and
 * creates neither folder nor file.
 */
#include "desktop/ScreenshotFolder.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace desktop {

namespace {

// user-dirs.dirs is small; anything beyond this is not one.
constexpr std::streamsize kMaxUserDirsBytes = 64 * 1024;
constexpr int kMaxSameSecondShots = 100;

bool isFolder(const std::string& path)
{
    // stat follows symbolic links, so a link to a folder counts as one.
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

std::string readSmallFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    std::string text(static_cast<std::size_t>(kMaxUserDirsBytes), '\0');
    // A file shorter than the buffer puts the stream in a failed state, yet gcount still gives the
    // bytes that arrived, and the resize drops the unused rest.
    file.read(&text[0], kMaxUserDirsBytes);
    text.resize(static_cast<std::size_t>(file.gcount()));
    return text;
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    // A std::string cannot be built from a null pointer, so an unset variable reads as an empty
    // one.
    return value ? value : "";
}

} // namespace

std::string ScreenshotFolder::picturesDirOf(const std::string& userDirs, const std::string& home)
{
    std::istringstream lines(userDirs);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(lines, line)) {
        const std::size_t start = line.find_first_not_of(" \t");
        // Lines commented out with # fail here, because the key must be the first thing after the
        // indentation. The first line that passes decides the result, even when its value turns
        // out unusable.
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        while (!value.empty() && (value.back() == '\r' || value.back() == ' '))
            value.pop_back();
        // The size test keeps a single quote character from counting as both the opening and the
        // closing one.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') return {};
        value = value.substr(1, value.size() - 2);
        const std::string homeVariable = "$HOME";
        // With home "/home/u", the value "$HOME/Bilder" becomes "/home/u/Bilder".
        if (value.compare(0, homeVariable.size(), homeVariable) == 0) {
            if (home.empty()) return {};
            value = home + value.substr(homeVariable.size());
        }
        // Only absolute paths; "$HOME/" alone is the home folder, which is no pictures folder.
        if (value.empty() || value.front() != '/') return {};
        if (value == home || value == home + "/") return {};
        return value;
    }
    return {};
}

std::string ScreenshotFolder::find(const std::string& home, const std::string& configHome,
                                   const std::string& dataDir)
{
    std::string config = configHome;
    if (config.empty() && !home.empty()) config = home + "/.config";
    if (!config.empty()) {
        const std::string pictures = picturesDirOf(readSmallFile(config + "/user-dirs.dirs"), home);
        if (isFolder(pictures)) return pictures;
    }
    if (!home.empty() && isFolder(home + "/Pictures")) return home + "/Pictures";
    return dataDir;
}

std::string ScreenshotFolder::fromEnvironment(const std::string& dataDir)
{
    return find(environment("HOME"), environment("XDG_CONFIG_HOME"), dataDir);
}

std::string ScreenshotFolder::newFilePath(const std::string& folder, long long unixSeconds)
{
    const std::time_t seconds = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = (folder.empty() ? std::string(".") : folder) + "/hoplark-" + stamp;
    std::string path = base + ".png";
    // The plain name counts as the first shot, so when it is taken the next try ends in "-2.png".
    for (int n = 2; exists(path) && n <= kMaxSameSecondShots; ++n)
        path = base + "-" + std::to_string(n) + ".png";
    return path;
}

} // namespace desktop
