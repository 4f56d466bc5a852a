/*
 * Keeps the window's position and size across runs as one line of four numbers. load() reads the
 * file and passes its text to parse(), which checks everything before it fills in the caller's
 * placement; save() writes what format() produces, in the same field order.
 */
#include "desktop/WindowPlacement.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <cstdlib>
#include <sstream>

namespace desktop {

namespace {

constexpr std::size_t kMaxFileBytes = 256;

std::string inFolder(const std::string& folder)
{
    if (!folder.empty() && folder.back() == '/') return folder + WindowPlacement::kFileName;
    return folder + "/" + WindowPlacement::kFileName;
}

bool within(long value, long low, long high)
{
    return value >= low && value <= high;
}

} // namespace

bool WindowPlacement::parse(const std::string& text, WindowPlacement& placement)
{
    if (text.size() > kMaxFileBytes) return false;
    std::istringstream in(text);
    // Read as long and range-checked before the narrowing to int; a number too large even for long
    // makes the extraction fail, which also ends in false.
    long x = 0, y = 0, width = 0, height = 0;
    if (!(in >> x >> y >> width >> height)) return false;
    // A fifth word of any kind refuses the text, while trailing blanks such as format()'s newline
    // pass.
    std::string rest;
    if (in >> rest) return false;
    if (!within(x, -kMaxOffset, kMaxOffset) || !within(y, -kMaxOffset, kMaxOffset) ||
        !within(width, kMinSize, kMaxSize) || !within(height, kMinSize, kMaxSize))
        return false;
    // Reached only after every check, so a refused text leaves the caller's values as they were.
    placement.x = static_cast<int>(x);
    placement.y = static_cast<int>(y);
    placement.width = static_cast<int>(width);
    placement.height = static_cast<int>(height);
    return true;
}

std::string WindowPlacement::format() const
{
    return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
           std::to_string(height) + "\n";
}

bool WindowPlacement::load(const std::string& folder, WindowPlacement& placement)
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path = inFolder(folder);
    if (!files.isFileExist(path)) return false;
    // The limit is 257, one more than parse() accepts, so an oversized file is refused there
    // instead of passing as its first 256 bytes.
    const std::string text = files.getStringFromFile(path, kMaxFileBytes + 1);
    if (parse(text, placement)) return true;
    engine::logWarning("Window: %s is not \"x y width height\"; the window opens at its default place",
                       path.c_str());
    return false;
}

bool WindowPlacement::save(const std::string& folder) const
{
    const std::string path = inFolder(folder);
    if (engine::FileUtils::getInstance().writeStringToFile(format(), path)) return true;
    engine::logWarning("Window: could not write %s", path.c_str());
    return false;
}

} // namespace desktop
