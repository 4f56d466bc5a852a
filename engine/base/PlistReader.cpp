/*
 * Turns XML property lists into Value trees and parses brace-delimited text into points, sizes and
 * rectangles. The file and text readers both end in readPlistFromData, where expat calls a
 * PlistBuilder for each tag and run of text. The builder keeps a stack of open containers and the
 * text of the current leaf; a finished value goes into the top container or becomes the root. The
 * first failure is recorded and stops the parser, and it takes precedence over expat's own error.
 */
#include "engine/base/PlistReader.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <expat.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace engine {

namespace {

enum class Element {
    eNone,
    ePlist,
    eDict,
    eArray,
    eKey,
    eString,
    eInteger,
    eReal,
    eTrue,
    eFalse,
    eDate,
    eData
};

// The match is case-sensitive; an unlisted name gives eNone, which startElement turns into a
// failure.
Element elementFromName(const char* name)
{
    static const std::pair<const char*, Element> kNames[] = {
        {"plist", Element::ePlist}, {"dict", Element::eDict},     {"array", Element::eArray},
        {"key", Element::eKey},     {"string", Element::eString}, {"integer", Element::eInteger},
        {"real", Element::eReal},   {"true", Element::eTrue},     {"false", Element::eFalse},
        {"date", Element::eDate},   {"data", Element::eData},
    };
    for (const auto& entry : kNames) {
        if (std::strcmp(entry.first, name) == 0) return entry.second;
    }
    return Element::eNone;
}

bool isBlank(const std::string& text)
{
    for (char c : text) {
        // isspace is undefined for negative values, and UTF-8 bytes above 127 are negative where
        // char is signed, hence the cast.
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

std::string trimmed(const std::string& text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    // Stopping at begin makes text of nothing but spaces come out empty.
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

// Builds the Value tree from expat's events.
class PlistBuilder {
public:
    explicit PlistBuilder(XML_Parser parser) : mParser(parser) {}

    // Opens containers by pushing them and leaves by setting mLeaf, after which characters()
    // collects their text. The value itself is stored at the end tag.
    void startElement(const char* name)
    {
        // Expat may still deliver some callbacks after XML_StopParser, so each handler checks for
        // an earlier failure.
        if (failed()) return;
        Element element = elementFromName(name);
        if (element == Element::eNone) return fail(std::string("unknown element <") + name + ">");
        // Leaves cannot nest, which is why a single mLeaf and a single mText are enough.
        if (mLeaf != Element::eNone) return fail(std::string("element <") + name + "> inside a text element");
        if (element == Element::ePlist) {
            if (mSeenPlist || mHaveRoot || !mContainers.empty()) return fail("misplaced <plist>");
            mSeenPlist = true;
            mInPlist = true;
            return;
        }
        if (element == Element::eKey) {
            // A key needs an open dictionary with no key pending, so two <key> elements in a row
            // fail here.
            if (mContainers.empty() || !mContainers.back().isDict || mContainers.back().hasKey) {
                return fail("<key> outside a dictionary or after another key");
            }
            mLeaf = element;
            mText.clear();
            return;
        }
        if (!canTakeValue()) return fail(std::string("<") + name + "> is not expected here");
        if (element == Element::eDict || element == Element::eArray) {
            // Checked before the push, so 64 open containers are accepted and the 65th fails.
            if (static_cast<int>(mContainers.size()) >= kMaxPlistDepth) return fail("nesting too deep");
            Container container;
            container.isDict = element == Element::eDict;
            mContainers.push_back(std::move(container));
            return;
        }
        mLeaf = element;
        mText.clear();
    }

    void endElement(const char* name)
    {
        if (failed()) return;
        Element element = elementFromName(name);
        if (element == Element::ePlist) {
            // With mSeenPlist still true, canTakeValue now refuses any value that follows
            // </plist>.
            mInPlist = false;
            return;
        }
        if (element == Element::eDict || element == Element::eArray) {
            // The stack cannot be empty here: expat reports only matching end tags, and the start
            // tag pushed this container.
            Container& top = mContainers.back();
            if (top.hasKey) return fail("key \"" + top.key + "\" has no value");
            Value value = top.isDict ? Value(std::move(top.map)) : Value(std::move(top.vector));
            // The contents are moved out first, because the pop destroys the container top refers
            // to. After it, addValue sees the parent on top.
            mContainers.pop_back();
            addValue(std::move(value));
            return;
        }
        Element leaf = mLeaf;
        // Cleared so that the whitespace before the next tag is not taken as leaf text.
        mLeaf = Element::eNone;
        if (leaf == Element::eKey) {
            // Keys are not trimmed, so spaces inside <key> become part of the name.
            mContainers.back().key = std::move(mText);
            mContainers.back().hasKey = true;
            return;
        }
        Value value;
        if (leafValue(leaf, value)) addValue(std::move(value));
    }

    void characters(const char* text, int length)
    {
        if (failed()) return;
        if (mLeaf != Element::eNone) {
            // Expat may split one text over several calls, so the pieces are appended.
            mText.append(text, static_cast<std::size_t>(length));
        } else if (!isBlank(std::string(text, static_cast<std::size_t>(length)))) {
            fail("text outside an element");
        }
    }

    void fail(const std::string& message)
    {
        // Keeps the first message, which names the original cause.
        if (failed()) return;
        char where[48];
        std::snprintf(where, sizeof where,
                      "line %lu: ", static_cast<unsigned long>(XML_GetCurrentLineNumber(mParser)));
        mError = where + message;
        // XML_FALSE makes the stop final rather than a pause, and XML_Parse then returns an error
        // status.
        XML_StopParser(mParser, XML_FALSE);
    }

    // The message doubles as the failure flag; the line prefix added by fail() keeps it from being
    // empty.
    bool failed() const { return !mError.empty(); }
    const std::string& error() const { return mError; }
    bool haveRoot() const { return mHaveRoot; }
    // Moves the tree out, so it can be taken once.
    Value takeRoot() { return std::move(mRoot); }

private:
    // isDict decides whether map or vector is filled. hasKey is kept apart from key so that an
    // empty <key></key> still counts as pending.
    struct Container {
        bool isDict = false;
        bool hasKey = false;
        std::string key;
        ValueMap map;
        ValueVector vector;
    };

    bool canTakeValue() const
    {
        // At the top level one value is allowed, either inside <plist> or in a document without
        // that tag, so a bare <dict> is accepted.
        if (mContainers.empty()) return !mHaveRoot && (mInPlist || !mSeenPlist);
        const Container& top = mContainers.back();
        return top.isDict ? top.hasKey : true;
    }

    void addValue(Value value)
    {
        if (mContainers.empty()) {
            mRoot = std::move(value);
            mHaveRoot = true;
            return;
        }
        Container& top = mContainers.back();
        if (top.isDict) {
            // A repeated key overwrites the earlier value, so the last one wins.
            top.map[top.key] = std::move(value);
            top.key.clear();
            top.hasKey = false;
        } else {
            top.vector.push_back(std::move(value));
        }
    }

    bool leafValue(Element leaf, Value& out)
    {
        switch (leaf) {
        case Element::eString:
            // Strings keep their surrounding spaces, while dates and data are trimmed below and
            // stay as text, without decoding.
            out = Value(std::move(mText));
            return true;
        case Element::eDate:
        case Element::eData:
            out = Value(trimmed(mText));
            return true;
        case Element::eTrue:
        case Element::eFalse:
            if (!isBlank(mText)) {
                fail("text inside a boolean");
                return false;
            }
            out = Value(leaf == Element::eTrue);
            return true;
        case Element::eInteger:
            return parseInteger(out);
        case Element::eReal:
            return parseReal(out);
        default:
            return false;
        }
    }

    bool parseInteger(Value& out)
    {
        std::string text = trimmed(mText);
        char* end = nullptr;
        // strtoll does not reset errno on success, so a stale ERANGE would reject a good number.
        errno = 0;
        long long v = std::strtoll(text.c_str(), &end, 10);
        // Empty text needs its own test because strtoll then leaves end on the terminator. For
        // "12x" end stops at the x and the number is refused.
        if (text.empty() || *end != '\0' || errno == ERANGE) {
            fail("bad integer \"" + text + "\"");
            return false;
        }
        // 2147483647 stays an int, while 2147483648 becomes a double, which is exact up to 2^53
        // and rounded beyond.
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            out = Value(static_cast<int>(v));
        } else {
            out = Value(static_cast<double>(v));
        }
        return true;
    }

    bool parseReal(Value& out)
    {
        std::string text = trimmed(mText);
        char* end = nullptr;
        errno = 0;
        double v = std::strtod(text.c_str(), &end);
        // strtod accepts "inf" and "nan" without an error, so isfinite is needed to reject them.
        if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v)) {
            fail("bad real \"" + text + "\"");
            return false;
        }
        out = Value(v);
        return true;
    }

    XML_Parser mParser;
    std::vector<Container> mContainers;
    Element mLeaf = Element::eNone;
    std::string mText;
    bool mSeenPlist = false;
    bool mInPlist = false;
    bool mHaveRoot = false;
    Value mRoot;
    std::string mError;
};

void XMLCALL onStart(void* user, const XML_Char* name, const XML_Char** /*attributes*/)
{
    static_cast<PlistBuilder*>(user)->startElement(name);
}

void XMLCALL onEnd(void* user, const XML_Char* name)
{
    static_cast<PlistBuilder*>(user)->endElement(name);
}

void XMLCALL onText(void* user, const XML_Char* text, int length)
{
    static_cast<PlistBuilder*>(user)->characters(text, length);
}

// Internal entities are the door to expansion bombs; property lists never declare any.
void XMLCALL onEntityDecl(void* user, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                          const XML_Char*, const XML_Char*, const XML_Char*)
{
    static_cast<PlistBuilder*>(user)->fail("entity declarations are not allowed");
}

// Common exit for failed reads; it returns false so that callers can return its result directly.
bool reportFailure(const std::string& message, Value& out, std::string* error)
{
    logWarning("readPlist: %s", message.c_str());
    if (error) *error = message;
    out = Value();
    return false;
}

// Reads count numbers in braces from pos and leaves pos just after the closing brace, so calls can
// be chained. On failure pos and values may be partly changed, so callers pass local arrays.
bool parseNumberList(const std::string& text, std::size_t& pos, float* values, int count)
{
    auto skipSpaces = [&] {
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
            ++pos;
    };
    auto expect = [&](char c) {
        skipSpaces();
        if (pos >= text.size() || text[pos] != c) return false;
        ++pos;
        return true;
    };
    if (!expect('{')) return false;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !expect(',')) return false;
        skipSpaces();
        const char* begin = text.c_str() + pos;
        char* end = nullptr;
        double v = std::strtod(begin, &end);
        // end == begin means no number was found. The size limit keeps the value within the range
        // of float for the cast below.
        if (end == begin || !std::isfinite(v) || std::fabs(v) > 1e30) return false;
        values[i] = static_cast<float>(v);
        pos += static_cast<std::size_t>(end - begin);
    }
    return expect('}');
}

bool atEnd(const std::string& text, std::size_t pos)
{
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
    return pos == text.size();
}

bool parsePair(const std::string& text, const char* what, float pair[2])
{
    std::size_t pos = 0;
    // atEnd rejects trailing text: "{1,2} " passes, "{1,2}x" does not.
    if (parseNumberList(text, pos, pair, 2) && atEnd(text, pos)) return true;
    logWarning("readPlist: bad %s \"%s\"", what, text.c_str());
    return false;
}

} // namespace

bool readPlistFromData(const char* data, std::size_t length, Value& out, std::string* error)
{
    // This check comes first because the length is later cast to int for XML_Parse; up to the
    // limit it fits.
    if (length > kMaxPlistBytes) return reportFailure("property list too large", out, error);
    // Naming the encoding here overrides the one declared in the document.
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (!parser) return reportFailure("out of memory", out, error);
    PlistBuilder builder(parser);
    XML_SetUserData(parser, &builder);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onText);
    XML_SetEntityDeclHandler(parser, onEntityDecl);
    // XML_TRUE marks this as the last piece, so an unclosed element is reported as an error.
    XML_Status status = XML_Parse(parser, data ? data : "", static_cast<int>(length), XML_TRUE);
    std::string message;
    // Checked before the status, because stopping the parser also makes XML_Parse fail, with a
    // less useful message.
    if (builder.failed()) {
        message = builder.error();
    } else if (status != XML_STATUS_OK) {
        char where[48];
        std::snprintf(where, sizeof where,
                      "line %lu: ", static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)));
        message = where + std::string(XML_ErrorString(XML_GetErrorCode(parser)));
    } else if (!builder.haveRoot()) {
        // Reached by well-formed input without a value, such as an empty <plist>.
        message = "no value in the property list";
    }
    // Freed only now, since the line number and error code above are read from the parser.
    XML_ParserFree(parser);
    if (!message.empty()) return reportFailure(message, out, error);
    out = builder.takeRoot();
    return true;
}

bool readPlistFromText(const std::string& xml, Value& out, std::string* error)
{
    return readPlistFromData(xml.data(), xml.size(), out, error);
}

bool readPlistFromFile(const std::string& path, Value& out, std::string* error)
{
    std::vector<unsigned char> bytes;
    if (!FileUtils::getInstance().readFile(path, bytes, kMaxPlistBytes)) {
        return reportFailure("cannot read " + path, out, error);
    }
    std::string readError;
    if (readPlistFromData(reinterpret_cast<const char*>(bytes.data()), bytes.size(), out, &readError))
        return true;
    // The inner call has already logged the failure and reset out; this just adds the path for the
    // caller.
    if (error) *error = path + ": " + readError;
    return false;
}

bool parseVec2FromString(const std::string& text, Vec2& out)
{
    // Parsed into a local array so that out keeps its value when the text is bad.
    float v[2];
    if (!parsePair(text, "point", v)) return false;
    out = Vec2(v[0], v[1]);
    return true;
}

bool parseSizeFromString(const std::string& text, Size& out)
{
    float v[2];
    if (!parsePair(text, "size", v)) return false;
    out = Size(v[0], v[1]);
    return true;
}

bool parseRectFromString(const std::string& text, Rect& out)
{
    std::size_t pos = 0;
    float origin[2], size[2];
    auto skipTo = [&](char c) {
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
            ++pos;
        if (pos >= text.size() || text[pos] != c) return false;
        ++pos;
        return true;
    };
    // Each step moves the shared pos, so the order is the grammar. In "{{1,2},{3,4}}" the first
    // list ends after "{1,2}", skipTo takes the comma, and the second list starts at "{3,4}". The
    // first mismatch ends the chain.
    bool ok = skipTo('{') && parseNumberList(text, pos, origin, 2) && skipTo(',') &&
              parseNumberList(text, pos, size, 2) && skipTo('}') && atEnd(text, pos);
    if (!ok) {
        logWarning("readPlist: bad rect \"%s\"", text.c_str());
        return false;
    }
    out = Rect(origin[0], origin[1], size[0], size[1]);
    return true;
}

} // namespace engine
