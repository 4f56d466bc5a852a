/*
 * Loads font faces through FreeType and turns characters into coverage bitmaps and pen movements.
 * A requested name is resolved to a file, the file and size form the key of a shared cache, and a
 * miss reads the file into memory and opens a face on it. Glyphs are rendered on first request and
 * kept in the font. Glyph and kerning calls use the open face, so they need a font whose init
 * succeeded.
 */
#include "engine/scene/TrueTypeFont.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace engine {

struct TrueTypeFont::Face {
    FT_Face face = nullptr;
};

namespace {
constexpr std::size_t kMaxFontFileBytes = 32u * 1024u * 1024u;

const char* const kRegularFaces[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/system/fonts/Roboto-Regular.ttf",
    "/system/fonts/DroidSans.ttf",
};
const char* const kBoldFaces[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/system/fonts/Roboto-Bold.ttf",
    "/system/fonts/DroidSans-Bold.ttf",
};
// Family names the game's platforms know; they all stand for the sans-serif system face.
const char* const kSansFamilies[] = {"arial",       "helvetica", "helvetica neue", "verdana",
                                     "marker felt", "thonburi",  "sans",           "sans-serif",
                                     "dejavu sans", "roboto",    "droid sans"};

FT_Library library()
{
    // Built once, on first use; a failed start stays null, so later fonts fail without another
    // warning here. The library is never shut down, which lets the cache release its faces at
    // program exit.
    static FT_Library instance = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            logWarning("TrueTypeFont: FreeType could not start");
            lib = nullptr;
        }
        return lib;
    }();
    return instance;
}

// Owns its fonts, also when the program ends without a purge.
struct FontCache {
    std::map<std::string, TrueTypeFont*> fonts;
    ~FontCache()
    {
        for (auto& entry : fonts)
            entry.second->release();
    }
};

std::map<std::string, TrueTypeFont*>& cache()
{
    static FontCache instance;
    return instance.fonts;
}

std::string lowerCase(std::string text)
{
    // The cast keeps bytes above 127 from becoming negative arguments, which tolower does not
    // accept.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

template <std::size_t N> std::string firstExisting(const char* const (&files)[N])
{
    for (const char* file : files) {
        if (FileUtils::getInstance().isFileExist(file)) return file;
    }
    return std::string();
}

std::string systemFace(bool bold)
{
    std::string file = bold ? firstExisting(kBoldFaces) : std::string();
    return file.empty() ? firstExisting(kRegularFaces) : file;
}

// "Arial-BoldMT" -> ("arial", bold); "Helvetica Bold" -> ("helvetica", bold).
bool isSansFamily(const std::string& name, bool& bold)
{
    std::string lower = lowerCase(name);
    // Without a hyphen the whole name is the family. "Helvetica Neue Bold" loses " bold" and
    // matches "helvetica neue". The bold flag is set even for names that match no family.
    std::size_t cut = lower.find_first_of("-");
    std::string family = lower.substr(0, cut);
    bold = lower.find("bold") != std::string::npos;
    std::size_t boldWord = family.find(" bold");
    if (boldWord != std::string::npos) family.erase(boldWord);
    return std::find(std::begin(kSansFamilies), std::end(kSansFamilies), family) != std::end(kSansFamilies);
}

bool hasExtension(const std::string& name)
{
    std::size_t dot = name.find_last_of('.');
    std::size_t slash = name.find_last_of('/');
    // A dot in a folder name does not count: "fonts.v2/Title" has no extension.
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}
} // namespace

// ---------------------------------------------------------------- cache and names

std::string TrueTypeFont::resolveFontFile(const std::string& fontNameOrPath)
{
    FileUtils& files = FileUtils::getInstance();
    if (!fontNameOrPath.empty()) {
        // A file found under the name wins over the family list, so a bundled font named like a
        // system family is used.
        std::string found = files.fullPathForFilename(fontNameOrPath);
        if (found.empty() && !hasExtension(fontNameOrPath))
            found = files.fullPathForFilename(fontNameOrPath + ".ttf");
        if (!found.empty()) return found;
    }
    bool bold = false;
    if (!fontNameOrPath.empty() && isSansFamily(fontNameOrPath, bold)) return systemFace(bold);
    std::string fallback = systemFace(false);
    static std::set<std::string> reported;
    if (reported.insert(fontNameOrPath).second) {
        logWarning("TrueTypeFont: no font \"%s\", using %s", fontNameOrPath.c_str(),
                   fallback.empty() ? "nothing (no system font found)" : fallback.c_str());
    }
    return fallback;
}

TrueTypeFont* TrueTypeFont::create(const std::string& fontNameOrPath, int pixelSize)
{
    // Clamped before the key is built, so sizes 0 and 1 share one cache entry.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    std::string file = resolveFontFile(fontNameOrPath);
    for (int attempt = 0; attempt < 2 && !file.empty(); ++attempt) {
        std::string key = file + "#" + std::to_string(pixelSize);
        auto found = cache().find(key);
        if (found != cache().end()) return found->second;
        auto* font = new TrueTypeFont();
        if (font->initWithFile(file, pixelSize)) {
            cache()[key] = font;
            return font;
        }
        font->release();
        std::string fallback = systemFace(false);
        logWarning("TrueTypeFont: %s is not a usable font%s", file.c_str(),
                   fallback == file ? "" : ", using the system font");
        // The system face itself has failed, so another round would only repeat the failure.
        if (fallback == file) break;
        file = fallback;
    }
    return nullptr;
}

void TrueTypeFont::purgeCache()
{
    // Fonts retained elsewhere live on; a later create() builds a separate object for the same
    // key.
    for (auto& entry : cache())
        entry.second->release();
    cache().clear();
}

// ---------------------------------------------------------------- face

TrueTypeFont::~TrueTypeFont()
{
    // The face is closed before mFileData goes: members are destroyed after this body, and
    // FreeType may read that memory as long as the face is open.
    if (mFace) {
        if (mFace->face) FT_Done_Face(mFace->face);
        delete mFace;
    }
}

bool TrueTypeFont::initWithFile(const std::string& path, int pixelSize)
{
    FT_Library lib = library();
    if (!lib || pixelSize <= 0 || pixelSize > kMaxPixelSize) return false;
    if (!FileUtils::getInstance().readFile(path, mFileData, kMaxFontFileBytes) || mFileData.empty())
        return false;
    // On the failures below mFace stays allocated, and the destructor frees it.
    mFace = new Face();
    if (FT_New_Memory_Face(lib, mFileData.data(), static_cast<FT_Long>(mFileData.size()), 0, &mFace->face) !=
        0) {
        mFace->face = nullptr;
        return false;
    }
    FT_Face face = mFace->face;
    // Bitmap-only fonts are refused. A width of 0 means the same as the height.
    if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        return false;
    mFontFile = path;
    mPixelSize = pixelSize;
    // FreeType metrics are in 1/64 pixel; adding 63 before the shift rounds up, so 912 (14.25
    // pixels) becomes 15.
    mAscender = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    // FreeType counts the descender as negative below the baseline, hence the sign change.
    mDescender = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    // Kept at ascender plus descender or more, so that neighbouring lines do not run into each
    // other.
    mLineHeight = std::max(static_cast<int>((face->size->metrics.height + 63) >> 6), mAscender + mDescender);
    return true;
}

const TrueTypeGlyph& TrueTypeFont::glyph(char32_t codepoint)
{
    auto found = mGlyphs.find(codepoint);
    if (found != mGlyphs.end()) return found->second;
    // Stored before rendering, so a failure is remembered as an empty glyph. Map elements do not
    // move when the map grows, so returned references hold for the font's life.
    TrueTypeGlyph& out = mGlyphs[codepoint];
    FT_Face face = mFace->face;
    if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER) != 0) {
        logWarning("TrueTypeFont: cannot render U+%04X from %s", static_cast<unsigned>(codepoint),
                   mFontFile.c_str());
        return out;
    }
    // The next load reuses this slot, so what is needed is copied out of it.
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.advance = static_cast<float>(slot->advance.x) / 64.f;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    // A character without pixels, such as a space, still keeps the advance set above.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return out;
    out.width = static_cast<int>(bitmap.width);
    out.rows = static_cast<int>(bitmap.rows);
    out.coverage.resize(static_cast<std::size_t>(out.width) * out.rows);
    for (int row = 0; row < out.rows; ++row) {
        // Rows lie pitch bytes apart, which can be more than the width. With a negative pitch they
        // are read from the far end: for 3 rows and pitch -8, row 0 starts at offset 16.
        const unsigned char* source = bitmap.pitch >= 0
                                          ? bitmap.buffer + row * bitmap.pitch
                                          : bitmap.buffer + (out.rows - 1 - row) * -bitmap.pitch;
        std::copy(source, source + out.width,
                  out.coverage.begin() + static_cast<std::ptrdiff_t>(row) * out.width);
    }
    return out;
}

float TrueTypeFont::kerning(char32_t first, char32_t second)
{
    FT_Face face = mFace->face;
    // With no previous character there is no pair to adjust.
    if (!first || !FT_HAS_KERNING(face)) return 0.f;
    FT_Vector delta{0, 0};
    FT_UInt left = FT_Get_Char_Index(face, first);
    FT_UInt right = FT_Get_Char_Index(face, second);
    if (FT_Get_Kerning(face, left, right, FT_KERNING_DEFAULT, &delta) != 0) return 0.f;
    return static_cast<float>(delta.x) / 64.f;
}

} // namespace engine
