#pragma once

#include <string>

namespace desktop {

// Where F12 saves its screenshots: the user's pictures folder as XDG names it
// (XDG_PICTURES_DIR in user-dirs.dirs), else ~/Pictures, else the game's data folder. Only a
// folder that exists is chosen.
class ScreenshotFolder {
public:
    // `home` and `configHome` as the environment gives them ($HOME, $XDG_CONFIG_HOME; either
    // may be empty).
    static std::string find(const std::string& home, const std::string& configHome,
                            const std::string& dataDir);
    // The folder from the environment.
    static std::string fromEnvironment(const std::string& dataDir);
    // XDG_PICTURES_DIR of a user-dirs.dirs text, "$HOME" replaced; empty when it names none.
    static std::string picturesDirOf(const std::string& userDirs, const std::string& home);
    // "hoplark-YYYYMMDD-HHMMSS.png" (with "-N" before ".png" when that is taken) in a folder.
    static std::string newFilePath(const std::string& folder, long long unixSeconds);
};

} // namespace desktop
