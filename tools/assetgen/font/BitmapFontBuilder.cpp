/*
 * Turns an outline font into a bitmap font: one packed PNG page, a text .fnt file describing it
 * and, on request, a preview sheet. buildBitmapFont opens the face, measures it once to fix a
 * baseline and cap height shared by the whole font, and has renderGlyph draw each character into
 * an image of its own. The images are then packed, copied onto the page and listed with their
 * offsets, advances and kerning pairs. The glyph vector stays in character order throughout,
 * because the preview finds a glyph by its character code.
 */
#include "tools/assetgen/font/BitmapFontBuilder.h"

#include "tools/assetgen/BinaryFiles.h"
#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Image.h"
#include "tools/assetgen/MaxRectsPacker.h"
#include "tools/assetgen/PngEncoder.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace assetgen {
namespace {

// Both ends are included, which makes 95 characters. A glyph's index in the vector is its code
// minus kFirstChar, so the range must stay contiguous.
constexpr int kFirstChar = 32;
constexpr int kLastChar = 126;

// One character's picture and layout numbers. The packing loop fills in place; a character without
// a picture is skipped there and keeps zero offsets, but still has its advance.
struct Glyph {
    int id = 0;
    Image image;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    PixelRect place;
};

// Owns the FreeType library, the face and cairo's wrapper around that face for the length of one
// font build.
class FontFace {
public:
    explicit FontFace(const std::string& path)
    {
        if (FT_Init_FreeType(&mLibrary) != 0) throw std::runtime_error("FreeType init failed");
        if (FT_New_Face(mLibrary, path.c_str(), 0, &mFace) != 0) throw std::runtime_error("cannot load " + path);
        mCairoFace = cairo_ft_font_face_create_for_ft_face(mFace, 0);
    }
    ~FontFace()
    {
        // Released in reverse order of creation: the cairo face refers to mFace without owning it,
        // and mFace belongs to mLibrary.
        cairo_font_face_destroy(mCairoFace);
        FT_Done_Face(mFace);
        FT_Done_FreeType(mLibrary);
    }
    // A copy would hold the same three handles and release them a second time.
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    cairo_font_face_t* cairo() const { return mCairoFace; }
    // Horizontal kerning between two characters at the given pixel size, in whole pixels.
    int kerning(int left, int right, double pixelSize) const
    {
        if (!FT_HAS_KERNING(mFace)) return 0;
        FT_Vector k{0, 0};
        const FT_UInt a = FT_Get_Char_Index(mFace, left), b = FT_Get_Char_Index(mFace, right);
        // Unscaled kerning comes in font units, so the answer does not depend on a size having
        // been set on the FreeType face.
        if (FT_Get_Kerning(mFace, a, b, FT_KERNING_UNSCALED, &k) != 0) return 0;
        // At 29 px and 1000 units per em, a kerning of -50 units is -1.45 px and rounds to -1.
        // Pairs below half a pixel become 0, which the caller leaves out.
        return static_cast<int>(std::lround(k.x * pixelSize / mFace->units_per_EM));
    }

private:
    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
    cairo_font_face_t* mCairoFace = nullptr;
};

// Paints from back to front: shadow, outline, gradient fill. Positions are relative to the glyph's
// origin on the baseline, with y growing downwards, so capTop is negative; base is the baseline's
// distance from the top of the line.
Glyph renderGlyph(const FontFace& face, const BitmapFontStyle& style, int id, int base, double capTop)
{
    Glyph g;
    g.id = id;
    // A single byte is valid UTF-8, which cairo expects, only for codes below 128; kLastChar keeps
    // within that.
    const std::string text(1, static_cast<char>(id));
    // Measuring needs a cairo context but no pixels, and the real surface cannot be sized before
    // the extents are known.
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* pc = cairo_create(probe);
    cairo_set_font_face(pc, face.cairo());
    cairo_set_font_size(pc, style.pixelSize);
    cairo_text_extents_t ext;
    cairo_text_extents(pc, text.c_str(), &ext);
    cairo_destroy(pc);
    cairo_surface_destroy(probe);

    g.xadvance = static_cast<int>(std::lround(ext.x_advance)) + style.extraAdvance;
    if (ext.width <= 0 || ext.height <= 0) return g; // space: no picture

    // Room on each side for whatever reaches beyond the bare glyph. An outline of 2.5 with
    // softness 1 and no shadow gives ceil(4.5) + 1 = 6; an outline of 3.5 with a drop of 3 gives
    // ceil(6.5) + 1 = 8.
    const int pad =
        static_cast<int>(std::ceil(style.outlineWidth + style.outlineSoftness * 2 + style.shadowDrop)) + 1;
    // Rounding outwards to whole pixels keeps the glyph's fractional position inside the image. An
    // x_bearing of 1.4 with pad 6 gives left = -5, so glyphPath puts the origin at x = 5.
    const int left = static_cast<int>(std::floor(ext.x_bearing)) - pad;
    const int top = static_cast<int>(std::floor(ext.y_bearing)) - pad;
    const int width = static_cast<int>(std::ceil(ext.x_bearing + ext.width)) + pad - left;
    const int height = static_cast<int>(std::ceil(ext.y_bearing + ext.height)) + pad - top;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    auto glyphPath = [&](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_set_font_face(cr, face.cairo());
        cairo_set_font_size(cr, style.pixelSize);
        cairo_move_to(cr, -left, -top);
        cairo_text_path(cr, text.c_str());
    };
    if (style.shadowDrop > 0) {
        cairo_t* sc = cairo_create(surface);
        cairo_translate(sc, 0, style.shadowDrop);
        glyphPath(sc);
        draw::setColor(sc, style.outline, style.shadowAlpha);
        cairo_set_line_join(sc, CAIRO_LINE_JOIN_ROUND);
        // A stroke is centred on the path, so twice the width leaves outlineWidth showing outside
        // the glyph. The fill closes the interior, making the shadow a solid shape.
        cairo_set_line_width(sc, style.outlineWidth * 2);
        cairo_stroke_preserve(sc);
        cairo_fill(sc);
        cairo_destroy(sc);
    }
    if (style.outlineWidth > 0) {
        // The outline gets its own surface so that the blur softens it alone and not the shadow
        // already painted on the main one.
        cairo_surface_t* outline = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* oc = cairo_create(outline);
        glyphPath(oc);
        draw::setColor(oc, style.outline, style.outlineAlpha);
        cairo_set_line_join(oc, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(oc, style.outlineWidth * 2);
        cairo_stroke_preserve(oc);
        cairo_fill(oc);
        cairo_destroy(oc);
        if (style.outlineSoftness > 0) draw::blurSurface(outline, static_cast<int>(style.outlineSoftness));
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_surface(cr, outline, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(outline);
    }
    cairo_t* cr = cairo_create(surface);
    glyphPath(cr);
    // One gradient for the whole font: from the cap height down to the baseline.
    const double capY = capTop - top;  // cap height line (capTop is negative: above the baseline)
    const double baseY = -top;         // baseline
    // Beyond its two stops a cairo gradient repeats the end colours, so descenders take fillBottom
    // and anything above the cap height takes fillTop.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, capY, 0, baseY);
    cairo_pattern_add_color_stop_rgb(gradient, 0, style.fillTop.r, style.fillTop.g, style.fillTop.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, style.fillBottom.r, style.fillBottom.g, style.fillBottom.b);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
    cairo_destroy(cr);

    g.image = Image::fromCairoSurface(surface);
    cairo_surface_destroy(surface);
    g.xoffset = left;
    // With base 28 and top -27 the image starts 1 px below the top of the line. The padding is
    // part of top, so a negative offset is possible.
    g.yoffset = base + top;
    return g;
}

} // namespace

BitmapFontMetrics buildBitmapFont(const BitmapFontStyle& style, const std::string& outDir,
                                  const std::string& previewPath)
{
    FontFace face(style.facePath);

    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* pc = cairo_create(probe);
    cairo_set_font_face(pc, face.cairo());
    cairo_set_font_size(pc, style.pixelSize);
    cairo_font_extents_t fe;
    cairo_font_extents(pc, &fe);
    cairo_text_extents_t cap;
    cairo_text_extents(pc, "H", &cap);
    cairo_destroy(pc);
    cairo_surface_destroy(probe);

    // The ascent and descent share the line height; the outline fits in the spare room.
    const double spare = style.lineHeight - (fe.ascent + fe.descent);
    // Line height 37 with ascent 27 and descent 8 leaves 2 spare, so base is 28. The face is not
    // rescaled: if it is taller than the line, spare turns negative and the excess is split
    // between top and bottom.
    const int base = static_cast<int>(std::lround(fe.ascent + spare / 2));

    std::vector<Glyph> glyphs;
    for (int id = kFirstChar; id <= kLastChar; ++id) glyphs.push_back(renderGlyph(face, style, id, base, cap.y_bearing));

    // Pack on the smallest square-ish page that holds every glyph with 2 px between them.
    std::vector<size_t> order(glyphs.size());
    // Only these indices are sorted, tallest first, which leaves the glyphs themselves in
    // character order.
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return glyphs[a].image.height() > glyphs[b].image.height();
    });
    int pageW = 0, pageH = 0;
    // Pages are tried in growing area: 64x64, 128x64, 128x128, 256x128 and so on, up to 4096x2048.
    // Each try starts with an empty packer and overwrites the places left by a failed one.
    for (int h = 64; h <= 2048 && pageW == 0; h *= 2) {
        for (int w = h; w <= 2 * h && pageW == 0; w *= 2) {
            MaxRectsPacker packer(w, h);
            bool ok = true;
            for (size_t i : order) {
                Glyph& g = glyphs[i];
                if (g.image.width() == 0) continue;
                auto cell = packer.insert(g.image.width() + 2, g.image.height() + 2);
                if (!cell) {
                    ok = false;
                    break;
                }
                // The cell is 2 px larger than the image, which sits 1 px inside it; neighbours
                // are thus 2 px apart and the page edge is 1 px away.
                g.place = {cell->x + 1, cell->y + 1, g.image.width(), g.image.height()};
            }
            if (ok) {
                pageW = w;
                pageH = h;
            }
        }
    }
    if (pageW == 0) throw std::runtime_error("font " + style.name + " does not fit on one page");

    Image page(pageW, pageH);
    for (const Glyph& g : glyphs) {
        if (g.image.width() == 0) continue;
        page.blitExtruded(g.image, {0, 0, g.image.width(), g.image.height()}, g.place.x, g.place.y, 0);
    }

    std::vector<std::string> kernings;
    // Pairs are ordered, so all 95 x 95 combinations are asked for, the space included.
    for (int a = kFirstChar; a <= kLastChar; ++a) {
        for (int b = kFirstChar; b <= kLastChar; ++b) {
            const int k = face.kerning(a, b, style.pixelSize);
            if (k != 0) {
                kernings.push_back("kerning first=" + std::to_string(a) + " second=" + std::to_string(b) +
                                   " amount=" + std::to_string(k));
            }
        }
    }

    const std::string pageFile = style.name + ".png";
    std::ostringstream fnt;
    // Padding is given as 0 because the outline's margin already counts in each glyph's width,
    // height and offsets.
    fnt << "info face=\"" << style.name << "\" size=" << std::lround(style.pixelSize)
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2\n";
    fnt << "common lineHeight=" << style.lineHeight << " base=" << base << " scaleW=" << pageW << " scaleH=" << pageH
        << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << pageFile << "\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs) {
        fnt << "char id=" << g.id << " x=" << g.place.x << " y=" << g.place.y << " width=" << g.image.width()
            << " height=" << g.image.height() << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset
            << " xadvance=" << g.xadvance << " page=0 chnl=15\n";
    }
    if (!kernings.empty()) {
        fnt << "kernings count=" << kernings.size() << "\n";
        for (const std::string& k : kernings) fnt << k << "\n";
    }
    writeTextFile(outDir + "/" + style.name + ".fnt", fnt.str());
    // PNG stores straight alpha while cairo's ARGB32 is premultiplied, so the pixels are converted
    // before encoding.
    const std::vector<uint8_t> straight = page.straightAlphaPixels();
    writeFile(outDir + "/" + pageFile, encodePng(straight.data(), pageW, pageH));

    if (!previewPath.empty()) {
        // The page over a mid-grey, and under it a sample line laid out from the written
        // metrics (offsets, advances, kernings), as a label would draw it.
        const int sampleH = style.lineHeight * 2;
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pageW, pageH + sampleH);
        cairo_t* cr = cairo_create(sheet);
        cairo_set_source_rgb(cr, 0.45, 0.55, 0.65);
        cairo_paint(cr);
        cairo_surface_t* tex = page.toCairoSurface();
        cairo_set_source_surface(cr, tex, 0, 0);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0.9, 0.4, 0.4);
        // A thin line marks the baseline of the sample, which starts half a line height below the
        // page.
        cairo_rectangle(cr, 0, pageH + style.lineHeight / 2 + base, pageW, 1);
        cairo_fill(cr);
        const std::string sample = "Hoplark: 12,345 m! Get 'em, cow?";
        int pen = 4;
        for (size_t i = 0; i < sample.size(); ++i) {
            // The sample may only use characters from kFirstChar to kLastChar, since the index is
            // not checked.
            const Glyph& g = glyphs[static_cast<unsigned char>(sample[i]) - kFirstChar];
            if (g.image.width() > 0) {
                cairo_save(cr);
                cairo_rectangle(cr, pen + g.xoffset, pageH + style.lineHeight / 2 + g.yoffset, g.image.width(),
                                g.image.height());
                cairo_clip(cr);
                // Shifts the whole page so that this glyph's cell lands on the clip rectangle,
                // which hides its neighbours. With pen 40, xoffset -5 and place.x 101 the page is
                // drawn at x = -66, and its column 101 falls on 35.
                cairo_set_source_surface(cr, tex, pen + g.xoffset - g.place.x,
                                         pageH + style.lineHeight / 2 + g.yoffset - g.place.y);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            pen += g.xadvance;
            if (i + 1 < sample.size()) pen += face.kerning(sample[i], sample[i + 1], style.pixelSize);
        }
        cairo_surface_destroy(tex);
        cairo_destroy(cr);
        const Image preview = Image::fromCairoSurface(sheet);
        cairo_surface_destroy(sheet);
        const std::vector<uint8_t> px = preview.straightAlphaPixels();
        writeFile(previewPath, encodePng(px.data(), pageW, pageH + sampleH));
    }

    BitmapFontMetrics m;
    m.lineHeight = style.lineHeight;
    m.base = base;
    m.pageWidth = pageW;
    m.pageHeight = pageH;
    m.charCount = static_cast<int>(glyphs.size());
    m.kerningCount = static_cast<int>(kernings.size());
    return m;
}

} // namespace assetgen
