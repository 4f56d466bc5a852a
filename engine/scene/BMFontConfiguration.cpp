/*
 * Parses text .fnt descriptions into glyph, kerning and page tables, and shares the results of
 * loaded files through a cache keyed by full path. A load reads the file, cuts the text into
 * lines, splits each into a tag and key=value pairs, and stores what the tag describes. A
 * malformed line is logged and skipped without ending the load. Checks that need the whole text,
 * such as page gaps and glyphs beyond their page, run after the last line, because lines may come
 * in any order. A load that fails these final checks leaves the object empty.
 */
#include "engine/scene/BMFontConfiguration.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <utility>

namespace engine {

namespace {

constexpr std::size_t kMaxFntBytes = 4u * 1024u * 1024u;
// Page ids are held below this, so a single page line cannot grow mPageFiles past 256 entries.
constexpr int kMaxPages = 256;
constexpr int kMaxPageSize = 16384;
// The highest Unicode code point. It fits in an int, which lets parseLine use -1 for an id that
// was not given.
constexpr std::uint32_t kMaxCodepoint = 0x10FFFF;

// The map owns one reference to each configuration in it, which purgeCache and removeFromCache
// give back.
std::unordered_map<std::string, BMFontConfiguration*>& cache()
{
    static std::unordered_map<std::string, BMFontConfiguration*> configurations;
    return configurations;
}

bool isSpace(char c)
{
    // The carriage return counts as space because lines are cut at the newline alone, so files
    // with CRLF endings still carry one at the end of each line.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// One line split into its tag and key=value pairs. Values may be quoted to hold spaces.
struct FntLine {
    std::string tag;
    std::map<std::string, std::string> values;
};

// The first word becomes the tag and the rest is scanned for key=value pairs. No space may stand
// around the equals sign: "id = 5" leaves id unset. When a key is repeated, the last value wins.
bool splitLine(const std::string& line, FntLine& out, std::string& error)
{
    std::size_t pos = 0;
    const std::size_t n = line.size();
    while (pos < n && isSpace(line[pos]))
        ++pos;
    std::size_t tagStart = pos;
    while (pos < n && !isSpace(line[pos]))
        ++pos;
    out.tag = line.substr(tagStart, pos - tagStart);
    while (pos < n) {
        while (pos < n && isSpace(line[pos]))
            ++pos;
        if (pos >= n) break;
        std::size_t keyStart = pos;
        while (pos < n && !isSpace(line[pos]) && line[pos] != '=')
            ++pos;
        std::string key = line.substr(keyStart, pos - keyStart);
        if (pos >= n || line[pos] != '=') continue; // a bare word carries nothing
        ++pos;
        std::string value;
        if (pos < n && line[pos] == '"') {
            // The next quote ends the value, as there is no escape character. The text holds one
            // line only, so a quoted value cannot run on into the next.
            std::size_t close = line.find('"', pos + 1);
            if (close == std::string::npos) {
                error = "unterminated quote after " + key + "=";
                return false;
            }
            value = line.substr(pos + 1, close - pos - 1);
            pos = close + 1;
        } else {
            std::size_t valueStart = pos;
            while (pos < n && !isSpace(line[pos]))
                ++pos;
            value = line.substr(valueStart, pos - valueStart);
        }
        out.values[key] = std::move(value);
    }
    return true;
}

bool parseInt(const std::string& text, long minimum, long maximum, int& out)
{
    // strtol would turn an empty text into 0 with end at the terminator, which the check below
    // would accept, so "x=" has to be refused here.
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    // Trailing characters fail the whole value, so "12px" is not read as 12. errno was zeroed
    // beforehand because strtol sets it on overflow but never resets it.
    if (*end != '\0' || errno == ERANGE || v < minimum || v > maximum) return false;
    out = static_cast<int>(v);
    return true;
}

// Reads the named integers of a line; absent keys keep their value. Fails on the first
// value that is not an integer in range, naming it in `error`.
struct IntField {
    const char* key;
    int* target;
    long minimum;
    long maximum;
};

// Fields ahead of a failing one have already been written, so callers point the targets at locals
// and copy them to members only on success.
template <std::size_t N> bool readInts(const FntLine& line, const IntField (&fields)[N], std::string& error)
{
    for (const IntField& field : fields) {
        auto it = line.values.find(field.key);
        if (it == line.values.end()) continue;
        if (!parseInt(it->second, field.minimum, field.maximum, *field.target)) {
            error = std::string("bad ") + field.key + " \"" + it->second + "\"";
            return false;
        }
    }
    return true;
}

bool readPadding(const std::string& text, int out[4])
{
    int values[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        std::size_t comma = text.find(',', start);
        bool last = i == 3;
        // The first three numbers must be followed by a comma and the fourth must not, so "1,2,3"
        // and "1,2,3,4,5" both fail. The results go through a local array, which leaves `out`
        // untouched on failure.
        if (last != (comma == std::string::npos)) return false;
        std::string part = text.substr(start, last ? std::string::npos : comma - start);
        if (!parseInt(part, -kMaxPageSize, kMaxPageSize, values[i])) return false;
        start = comma + 1;
    }
    for (int i = 0; i < 4; ++i)
        out[i] = values[i];
    return true;
}

std::uint64_t kerningKey(std::uint32_t first, std::uint32_t second)
{
    // The first code point takes the high 32 bits, so the pairs (65, 86) and (86, 65) get
    // different keys. The cast comes before the shift because shifting a 32-bit value by 32 is
    // undefined.
    return static_cast<std::uint64_t>(first) << 32 | second;
}

std::string folderOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    // Keeps the slash, so a page name can be appended directly: "fonts/a.fnt" gives "fonts/". A
    // path without a slash gives an empty folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

// The cache keeps the new object's reference and the caller gets a borrowed pointer, so a caller
// that needs it beyond a purge or removal must retain it. Failures are not cached, so the next
// call tries the file again.
BMFontConfiguration* BMFontConfiguration::create(const std::string& fntFile)
{
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(fntFile);
    if (fullPath.empty()) {
        logWarning("BMFont: %s not found", fntFile.c_str());
        return nullptr;
    }
    auto found = cache().find(fullPath);
    if (found != cache().end()) return found->second;
    auto* configuration = new BMFontConfiguration();
    if (!configuration->initWithFntFile(fullPath)) {
        delete configuration;
        return nullptr;
    }
    cache()[fullPath] = configuration;
    return configuration;
}

// Unlike create, this bypasses the cache: each call parses anew and returns an autoreleased
// object. fntPath supplies the folder for the page files and the name used in warnings.
BMFontConfiguration* BMFontConfiguration::createWithText(const std::string& text, const std::string& fntPath)
{
    auto* configuration = new BMFontConfiguration();
    if (!configuration->initWithText(text, fntPath)) {
        delete configuration;
        return nullptr;
    }
    configuration->autorelease();
    return configuration;
}

void BMFontConfiguration::purgeCache()
{
    // The entries are moved to a local map before any release, so the loop does not depend on the
    // shared map while objects are being destroyed. The clear that follows is needed because a
    // moved-from map has unspecified contents.
    auto configurations = std::move(cache());
    cache().clear();
    for (auto& entry : configurations)
        entry.second->release();
}

void BMFontConfiguration::removeFromCache(const std::string& fntFile)
{
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(fntFile);
    // If the file can no longer be resolved, the name is tried as the key itself, which still
    // works for a caller that passes the full path.
    auto found = cache().find(fullPath.empty() ? fntFile : fullPath);
    if (found == cache().end()) return;
    BMFontConfiguration* configuration = found->second;
    cache().erase(found);
    configuration->release();
}

bool BMFontConfiguration::initWithFntFile(const std::string& fntFile)
{
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(fntFile);
    std::vector<unsigned char> bytes;
    if (fullPath.empty() || !FileUtils::getInstance().readFile(fullPath, bytes, kMaxFntBytes)) {
        logWarning("BMFont: cannot read %s", fntFile.c_str());
        return false;
    }
    return initWithText(std::string(bytes.begin(), bytes.end()), fullPath);
}

bool BMFontConfiguration::initWithText(const std::string& text, const std::string& fntPath)
{
    // Starting from empty tables lets the same object be loaded again without mixing two fonts.
    clear();
    const char* name = fntPath.c_str();
    if (text.compare(0, 3, "BMF") == 0) {
        logWarning("BMFont %s: binary font files are not supported", name);
        return false;
    }
    if (text.compare(0, 5, "<?xml") == 0 || text.compare(0, 5, "<font") == 0) {
        logWarning("BMFont %s: XML font files are not supported", name);
        return false;
    }
    mFolder = folderOf(fntPath);
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack a newline. Blank lines are counted too, so the numbers in
        // warnings match the text.
        if (end == std::string::npos) end = text.size();
        ++lineNumber;
        parseLine(text.substr(start, end - start), lineNumber, name);
        start = end + 1;
    }
    std::string error;
    // Catches page lines that came before the common line, when the declared count was still
    // unknown. Trimming precedes the gap check: with pages=1 and files for ids 0 and 2, the table
    // shrinks from three entries to one and the empty entry 1 no longer matters.
    if (mHaveCommon && mPageFiles.size() > static_cast<std::size_t>(mDeclaredPages)) {
        logWarning("BMFont %s: pages past the %d declared are dropped", name, mDeclaredPages);
        mPageFiles.resize(static_cast<std::size_t>(mDeclaredPages));
    }
    if (!mHaveCommon) {
        error = "no \"common\" line";
    } else if (mPageFiles.empty()) {
        error = "no page";
    } else {
        for (std::size_t i = 0; i < mPageFiles.size(); ++i) {
            if (mPageFiles[i].empty()) {
                error = "page " + std::to_string(i) + " has no file";
                break;
            }
        }
    }
    // Must come after the trimming, since it compares with the final page count, and before
    // mGlyphLines is cleared, since its warnings look up line numbers there.
    if (error.empty()) dropGlyphsOffTheirPage(name);
    mGlyphLines.clear();
    if (!error.empty()) {
        logWarning("BMFont %s: %s", name, error.c_str());
        clear();
        return false;
    }
    return true;
}

// Runs once every line is read, so that a char line before the common or page lines is
// checked like any other.
void BMFontConfiguration::dropGlyphsOffTheirPage(const char* source)
{
    for (auto it = mGlyphs.begin(); it != mGlyphs.end();) {
        const GlyphDef& glyph = it->second;
        // A page size of 0 means the common line gave none, so that axis goes unchecked. Touching
        // the edge is allowed: on a 512 wide page, x=500 with width=12 ends at 512 and stays.
        bool outside = (mPageSize.width > 0 && glyph.rect.getMaxX() > mPageSize.width) ||
                       (mPageSize.height > 0 && glyph.rect.getMaxY() > mPageSize.height);
        if (glyph.page >= getPageCount()) {
            logWarning("BMFont %s: char %u is on page %d, which is not declared", source, it->first,
                       glyph.page);
            it = mGlyphs.erase(it);
        } else if (outside) {
            logWarning("BMFont %s:%d: char %u lies outside the page; line skipped", source,
                       mGlyphLines[it->first], it->first);
            it = mGlyphs.erase(it);
        } else {
            ++it;
        }
    }
}

// Values are gathered in locals and stored only once the whole line has passed, so a rejected line
// changes nothing. Unknown tags and blank lines are ignored and count as success.
bool BMFontConfiguration::parseLine(const std::string& text, int lineNumber, const char* source)
{
    FntLine line;
    std::string error;
    bool ok = splitLine(text, line, error);
    if (ok && line.tag == "info") {
        int size = mFontSize;
        int padding[4] = {mPadding[0], mPadding[1], mPadding[2], mPadding[3]};
        const IntField fields[] = {{"size", &size, -10000, 10000}};
        ok = readInts(line, fields, error);
        auto paddingText = line.values.find("padding");
        if (ok && paddingText != line.values.end() && !readPadding(paddingText->second, padding)) {
            error = "bad padding \"" + paddingText->second + "\"";
            ok = false;
        }
        if (ok) {
            mFaceName = line.values["face"];
            mFontSize = size;
            for (int i = 0; i < 4; ++i)
                mPadding[i] = padding[i];
        }
    } else if (ok && line.tag == "common") {
        int lineHeight = 0, base = 0, width = 0, height = 0, pages = 1;
        const IntField fields[] = {{"lineHeight", &lineHeight, 1, 100000},
                                   {"base", &base, -100000, 100000},
                                   {"scaleW", &width, 0, kMaxPageSize},
                                   {"scaleH", &height, 0, kMaxPageSize},
                                   {"pages", &pages, 1, kMaxPages}};
        ok = readInts(line, fields, error);
        // The accepted range starts at 1, so a 0 here can only mean that the key was absent.
        if (ok && lineHeight == 0) {
            error = "no lineHeight";
            ok = false;
        }
        if (ok) {
            mLineHeight = lineHeight;
            mBase = base;
            mPageSize = Size(static_cast<float>(width), static_cast<float>(height));
            mDeclaredPages = pages;
            mHaveCommon = true;
        }
    } else if (ok && line.tag == "page") {
        int id = -1;
        const IntField fields[] = {{"id", &id, 0, kMaxPages - 1}};
        ok = readInts(line, fields, error);
        const std::string& file = line.values["file"];
        if (ok && (id < 0 || file.empty())) {
            error = "a page needs an id and a file";
            ok = false;
        }
        // This can be checked only if the common line came first; otherwise initWithText drops the
        // surplus pages at the end.
        if (ok && mHaveCommon && id >= mDeclaredPages) {
            error =
                "page " + std::to_string(id) + " is past the " + std::to_string(mDeclaredPages) + " declared";
            ok = false;
        }
        if (ok) {
            // Ids may arrive in any order. Skipped ones leave empty names, which initWithText
            // reports as pages without a file.
            if (static_cast<std::size_t>(id) >= mPageFiles.size())
                mPageFiles.resize(static_cast<std::size_t>(id) + 1);
            // A name starting with a slash is taken as it is; others are relative to the folder of
            // the .fnt file.
            mPageFiles[static_cast<std::size_t>(id)] = file[0] == '/' ? file : mFolder + file;
        }
    } else if (ok && line.tag == "char") {
        GlyphDef glyph;
        int id = -1, x = 0, y = 0, width = 0, height = 0;
        const IntField fields[] = {{"id", &id, 0, kMaxCodepoint},
                                   {"x", &x, 0, kMaxPageSize},
                                   {"y", &y, 0, kMaxPageSize},
                                   {"width", &width, 0, kMaxPageSize},
                                   {"height", &height, 0, kMaxPageSize},
                                   {"xoffset", &glyph.xOffset, -kMaxPageSize, kMaxPageSize},
                                   {"yoffset", &glyph.yOffset, -kMaxPageSize, kMaxPageSize},
                                   {"xadvance", &glyph.xAdvance, -kMaxPageSize, kMaxPageSize},
                                   {"page", &glyph.page, 0, kMaxPages - 1},
                                   {"chnl", &glyph.channel, 0, 15}};
        ok = readInts(line, fields, error);
        if (ok && id < 0) {
            error = "a char needs an id";
            ok = false;
        }
        if (ok) {
            glyph.id = static_cast<std::uint32_t>(id);
            glyph.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                              static_cast<float>(height));
            // A repeated id replaces the earlier glyph, and its line number is replaced with it so
            // that a later warning names the right line.
            mGlyphs[glyph.id] = glyph;
            mGlyphLines[glyph.id] = lineNumber;
        }
    } else if (ok && line.tag == "kerning") {
        int first = -1, second = -1, amount = 0;
        const IntField fields[] = {{"first", &first, 0, kMaxCodepoint},
                                   {"second", &second, 0, kMaxCodepoint},
                                   {"amount", &amount, -kMaxPageSize, kMaxPageSize}};
        ok = readInts(line, fields, error);
        if (ok && (first < 0 || second < 0)) {
            error = "a kerning needs first and second";
            ok = false;
        }
        if (ok) {
            mKernings[kerningKey(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(second))] =
                amount;
        }
    }
    if (!ok) logWarning("BMFont %s:%d: %s; line skipped", source, lineNumber, error.c_str());
    return ok;
}

const std::string& BMFontConfiguration::getPageFile(int page) const
{
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    if (page < 0 || page >= getPageCount()) return kNone;
    return mPageFiles[static_cast<std::size_t>(page)];
}

// The pointer refers to the entry inside mGlyphs, so it must not be used after the configuration
// is reloaded or released. Null means the font has no such glyph.
const GlyphDef* BMFontConfiguration::glyph(std::uint32_t codepoint) const
{
    auto it = mGlyphs.find(codepoint);
    return it == mGlyphs.end() ? nullptr : &it->second;
}

// Order matters: `first` is the left value of the pair as the kerning line gave it. Pairs without
// an entry give 0.
int BMFontConfiguration::kerning(std::uint32_t first, std::uint32_t second) const
{
    if (mKernings.empty()) return 0;
    auto it = mKernings.find(kerningKey(first, second));
    return it == mKernings.end() ? 0 : it->second;
}

// Resets what a load fills in, so a new member set by parseLine has to be reset here too, or it
// would survive a failed load or a reload.
void BMFontConfiguration::clear()
{
    mFaceName.clear();
    mFontSize = 0;
    mLineHeight = 0;
    mBase = 0;
    for (int& p : mPadding)
        p = 0;
    mPageSize = Size();
    mDeclaredPages = 0;
    mHaveCommon = false;
    mFolder.clear();
    mPageFiles.clear();
    mGlyphs.clear();
    mGlyphLines.clear();
    mKernings.clear();
}

} // namespace engine
