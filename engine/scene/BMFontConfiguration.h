#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// One character of a bitmap font, in the pixels of its page image.
struct GlyphDef {
    std::uint32_t id = 0; // Unicode code point
    Rect rect;            // x, y from the top-left corner of the page, width, height
    int xOffset = 0;      // from the pen position to the glyph's left edge
    int yOffset = 0;      // from the line's top down to the glyph's top edge
    int xAdvance = 0;     // pen movement after the glyph
    int page = 0;
    int channel = 15;
};

// A parsed BMFont text file (".fnt"): the lines "info", "common", "page", "char" and
// "kerning"; other lines and unknown keys are ignored. A line whose values cannot be read
// is logged and skipped. A file without a "common" line or without any page fails.
class BMFontConfiguration : public Ref {
public:
    // The parsed file, cached by its full path. The cache owns the object: it is not
    // autoreleased, so a caller that keeps it past purgeCache() retains it.
    // Null when the file is missing or does not parse.
    static BMFontConfiguration* create(const std::string& fntFile);
    // A configuration from text, outside the cache (autoreleased); page files are
    // resolved against `fntPath`'s folder.
    static BMFontConfiguration* createWithText(const std::string& text, const std::string& fntPath);
    static void purgeCache();
    static void removeFromCache(const std::string& fntFile);

    BMFontConfiguration() = default;
    bool initWithFntFile(const std::string& fntFile);
    bool initWithText(const std::string& text, const std::string& fntPath);

    const std::string& getFaceName() const { return mFaceName; }
    int getFontSize() const { return mFontSize; }
    int getLineHeight() const { return mLineHeight; }
    int getBase() const { return mBase; }
    // Size of the page images ("scaleW", "scaleH").
    Size getPageSize() const { return mPageSize; }
    // "padding" of the info line: up, right, down, left.
    const int* getPadding() const { return mPadding; }
    int getPageCount() const { return static_cast<int>(mPageFiles.size()); }
    // The page image's path, resolved next to the .fnt file; empty for an unknown page.
    const std::string& getPageFile(int page = 0) const;

    // Null when the font has no such character.
    const GlyphDef* glyph(std::uint32_t codepoint) const;
    // Extra advance between the pair (0 when none is given).
    int kerning(std::uint32_t first, std::uint32_t second) const;
    std::size_t getGlyphCount() const { return mGlyphs.size(); }
    std::size_t getKerningCount() const { return mKernings.size(); }

private:
    bool parseLine(const std::string& line, int lineNumber, const char* source);
    void dropGlyphsOffTheirPage(const char* source);
    void clear();

    std::string mFaceName;
    int mFontSize = 0;
    int mLineHeight = 0;
    int mBase = 0;
    int mPadding[4] = {0, 0, 0, 0};
    Size mPageSize;
    int mDeclaredPages = 0;
    bool mHaveCommon = false;
    std::string mFolder;
    std::vector<std::string> mPageFiles;
    std::unordered_map<std::uint32_t, GlyphDef> mGlyphs;
    std::unordered_map<std::uint32_t, int> mGlyphLines; // while reading: the line of each char
    std::unordered_map<std::uint64_t, int> mKernings;
};

} // namespace engine
