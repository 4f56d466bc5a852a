#pragma once

#include <string>

namespace desktop {

// Where the window was and how large, kept between starts in "window.txt" of the data folder
// as "x y width height" (window units).
struct WindowPlacement {
    static constexpr const char* kFileName = "window.txt";
    static constexpr int kMinSize = 160;
    static constexpr int kMaxSize = 16384;
    static constexpr int kMaxOffset = 65536;

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // False for anything but four whole numbers within the bounds above.
    static bool parse(const std::string& text, WindowPlacement& placement);
    std::string format() const;

    // The placement stored in a folder; false (logged when the file is there but unusable)
    // when there is none to use.
    static bool load(const std::string& folder, WindowPlacement& placement);
    bool save(const std::string& folder) const;
};

} // namespace desktop
