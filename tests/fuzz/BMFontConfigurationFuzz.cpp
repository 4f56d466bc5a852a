// Fuzz target: BMFont text files. A font that is read has a page for every glyph, and every
// glyph lies inside its page whatever the order of the lines.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/scene/BMFontConfiguration.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!std::getenv("HOPLARK_FUZZ_LOG")) engine::setLogSink([](const char*) {}); // log lines only when asked
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::ScopedAutoreleasePool pool;
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::BMFontConfiguration* font = engine::BMFontConfiguration::createWithText(text, "/fuzz/font.fnt");
    if (font) {
        if (font->getPageCount() < 1 || font->getLineHeight() <= 0) __builtin_trap();
        const engine::Size page = font->getPageSize();
        // Lay out the input itself as label text.
        std::u32string codepoints = engine::utf8ToUtf32(text);
        char32_t previous = 0;
        for (char32_t c : codepoints) {
            if (const engine::GlyphDef* glyph = font->glyph(c)) {
                if (glyph->page < 0 || glyph->page >= font->getPageCount()) __builtin_trap();
                if (font->getPageFile(glyph->page).empty()) __builtin_trap();
                const engine::Rect& r = glyph->rect;
                if (r.origin.x < 0 || r.origin.y < 0 || r.size.width < 0 || r.size.height < 0)
                    __builtin_trap();
                if (page.width > 0 && r.getMaxX() > page.width) __builtin_trap();
                if (page.height > 0 && r.getMaxY() > page.height) __builtin_trap();
            }
            font->kerning(previous, c);
            previous = c;
        }
    }
    std::string roundTrip = engine::utf32ToUtf8(engine::utf8ToUtf32(text));
    if (engine::utf8Length(roundTrip) != engine::utf8Length(text)) __builtin_trap();
    return 0;
}
