#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// One rendered character: an 8-bit coverage bitmap placed relative to the pen on the baseline.
struct TrueTypeGlyph {
    int width = 0;
    int rows = 0;
    int left = 0; // from the pen to the bitmap's left edge
    int top = 0;  // from the baseline up to the bitmap's top row
    float advance = 0.f;
    std::vector<std::uint8_t> coverage; // rows top first, `width` bytes each
};

// A TrueType (or OpenType) face at one pixel size, read through FreeType, with its rendered
// glyphs cached. Font names that are not files ("Arial", "Helvetica", ...) map to the system
// sans-serif face; a font that cannot be found or read falls back to it with one log line.
// Main thread only.
class TrueTypeFont : public Ref {
public:
    static constexpr int kMaxPixelSize = 512;

    // Cached by resolved file and size; the cache owns the object (retain it to keep it past
    // purgeCache()). Null only when not even the fallback face can be read.
    static TrueTypeFont* create(const std::string& fontNameOrPath, int pixelSize);
    static void purgeCache();
    // The font file a name stands for (the fallback face for unknown names); empty when
    // no usable file exists.
    static std::string resolveFontFile(const std::string& fontNameOrPath);

    TrueTypeFont() = default;
    ~TrueTypeFont() override;
    bool initWithFile(const std::string& path, int pixelSize);

    const std::string& getFontFile() const { return mFontFile; }
    int getPixelSize() const { return mPixelSize; }
    // Distances in pixels: ascender above the baseline, descender below it (positive),
    // and the distance between baselines.
    int getAscender() const { return mAscender; }
    int getDescender() const { return mDescender; }
    int getLineHeight() const { return mLineHeight; }

    // The rendered character (the face's placeholder box for characters it lacks). One
    // FreeType cannot render is logged once and comes back empty, with no advance.
    const TrueTypeGlyph& glyph(char32_t codepoint);
    // Pen adjustment between a pair, in pixels.
    float kerning(char32_t first, char32_t second);

private:
    struct Face;
    Face* mFace = nullptr;
    std::vector<unsigned char> mFileData; // FreeType reads the face from this memory
    std::string mFontFile;
    int mPixelSize = 0;
    int mAscender = 0;
    int mDescender = 0;
    int mLineHeight = 0;
    std::unordered_map<char32_t, TrueTypeGlyph> mGlyphs;
};

} // namespace engine
