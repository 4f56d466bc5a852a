/*
 * Tests reading property lists into a Value tree, and parsing the brace strings that atlases use
 * for points, sizes and rectangles. The good cases check types as well as values, so a number
 * stored as the wrong type fails. On failure the two halves differ: a document that cannot be read
 * leaves the output null, while a string that cannot be parsed leaves its target as it was. Both
 * kinds of failure write to the log, which a small capture class collects.
 */
#include "engine/base/PlistReader.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Global because the sink below captures nothing and so has no object to write to. Two captures
// alive at once would share these lines, and the second would clear those of the first.
std::vector<std::string> gLines;

// Collects log lines for the duration of a test.
class LogCapture {
public:
    LogCapture()
    {
        gLines.clear();
        setLogSink([](const char* line) { gLines.emplace_back(line); });
    }
    // Removes the sink, so that later tests do not add to the list.
    ~LogCapture() { setLogSink(nullptr); }
    const std::vector<std::string>& lines() const { return gLines; }
};

// Wraps a body in the XML header and the plist element, so a case spells out only what it is
// about.
std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

TEST(PlistReaderTest, ReadsAnAtlasWithRotatedFramesAndOffsets)
{
    Value root;
    std::string error;
    // The macro is joined to the path by the compiler, so it has to be a string literal itself.
    ASSERT_TRUE(readPlistFromFile(HOPLARK_TEST_DATA "/base/atlas.plist", root, &error)) << error;

    const Value& frames = root["frames"];
    ASSERT_EQ(frames.asValueMap().size(), 2u);

    const Value& coin = frames["coin_01.png"];
    Rect rect;
    ASSERT_TRUE(parseRectFromString(coin["frame"].asString(), rect));
    EXPECT_EQ(rect, Rect(2, 2, 30, 32));
    Vec2 offset;
    ASSERT_TRUE(parseVec2FromString(coin["offset"].asString(), offset));
    EXPECT_EQ(offset, Vec2(-1, 2));
    EXPECT_FALSE(coin["rotated"].asBool());
    Size source;
    ASSERT_TRUE(parseSizeFromString(coin["sourceSize"].asString(), source));
    EXPECT_EQ(source, Size(32, 36));

    const Value& fence = frames["fence.png"];
    // The same rect and offset are used again, so a parse that failed to write would leave the
    // coin's values here.
    ASSERT_TRUE(parseRectFromString(fence["frame"].asString(), rect));
    EXPECT_EQ(rect, Rect(34, 2, 60, 20));
    ASSERT_TRUE(parseVec2FromString(fence["offset"].asString(), offset));
    EXPECT_EQ(offset, Vec2(0.5f, -3.25f));
    EXPECT_EQ(fence["rotated"].getType(), Value::Type::eBool);
    EXPECT_TRUE(fence["rotated"].asBool());

    const Value& metadata = root["metadata"];
    EXPECT_EQ(metadata["format"].getType(), Value::Type::eInt);
    EXPECT_EQ(metadata["format"].asInt(), 2);
    EXPECT_EQ(metadata["textureFileName"].asString(), "TexturesTest.pvr.ccz");
    EXPECT_EQ(metadata["scale"].getType(), Value::Type::eDouble);
    EXPECT_DOUBLE_EQ(metadata["scale"].asDouble(), 0.5);
    EXPECT_TRUE(metadata["premultiplyAlpha"].asBool());
    // The creation date and the checksum both arrive as plain strings, not turned into a time or
    // into bytes.
    EXPECT_EQ(metadata["created"].asString(), "2024-05-01T10:00:00Z");
    EXPECT_EQ(metadata["checksum"].asString(), "AAECAw==");

    const ValueVector& layers = metadata["layers"].asValueVector();
    // One list holds strings, a number, a map and another list: entries need not share a type.
    ASSERT_EQ(layers.size(), 5u);
    EXPECT_EQ(layers[0].asString(), "base");
    EXPECT_EQ(layers[1].asInt(), -7);
    EXPECT_EQ(layers[2].getType(), Value::Type::eMap);
    EXPECT_EQ(layers[3].getType(), Value::Type::eVector);
    EXPECT_EQ(layers[4].getType(), Value::Type::eString);
}

TEST(PlistReaderTest, KeepsStringTextExactlyAndDecodesXmlEscapes)
{
    Value root;
    ASSERT_TRUE(
        readPlistFromText(plist("<dict><key> spaced key </key><string>  a &amp; b &lt;c&gt;\n</string>"
                                "<key>cdata</key><string><![CDATA[<not a tag>]]></string>"
                                "<key>unicode</key><string>M\xC3\xBC"
                                "h</string></dict>"),
                          root));
    // Spaces and the line break at the edges belong to the text, in keys as well as in values;
    // only the escapes are replaced.
    EXPECT_EQ(root[" spaced key "].asString(), "  a & b <c>\n");
    EXPECT_EQ(root["cdata"].asString(), "<not a tag>");
    EXPECT_EQ(root["unicode"].asString(), "M\xC3\xBCh");
}

TEST(PlistReaderTest, ReadsNumbersByTheirElementType)
{
    Value root;
    ASSERT_TRUE(
        readPlistFromText(plist("<array><integer> 17 </integer><integer>-3</integer>"
                                "<integer>9876543210</integer><real>1e3</real><real>-0.25</real></array>"),
                          root));
    EXPECT_EQ(root[0].getType(), Value::Type::eInt);
    // Unlike in strings, the spaces around a number are ignored.
    EXPECT_EQ(root[0].asInt(), 17);
    EXPECT_EQ(root[1].asInt(), -3);
    // Too large for an int: kept as a double rather than wrapped.
    EXPECT_EQ(root[2].getType(), Value::Type::eDouble);
    EXPECT_DOUBLE_EQ(root[2].asDouble(), 9876543210.0);
    // A real is a double even when its value is whole: 1e3 reads as 1000.
    EXPECT_DOUBLE_EQ(root[3].asDouble(), 1000.0);
    EXPECT_DOUBLE_EQ(root[4].asDouble(), -0.25);
}

TEST(PlistReaderTest, AcceptsARootWithoutThePlistElement)
{
    Value root;
    ASSERT_TRUE(readPlistFromText("<dict><key>a</key><true/></dict>", root));
    EXPECT_TRUE(root["a"].asBool());
}

TEST(PlistReaderTest, LaterDuplicateKeyWins)
{
    Value root;
    ASSERT_TRUE(readPlistFromText(
        plist("<dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer></dict>"), root));
    // A repeated key is not an error; the earlier value is simply replaced.
    EXPECT_EQ(root["a"].asInt(), 2);
}

// Builds arrays inside one another: a depth of 2 gives one array holding an empty one. The plist
// element around them does not count towards the limit.
std::string nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<array>";
    for (int i = 0; i < depth; ++i)
        text += "</array>";
    return plist(text);
}

TEST(PlistReaderTest, RefusesMalformedTextWithALogLine)
{
    // Fully expanded, the text would be only 6 * 10 = 60 characters, so the refusal is not
    // expected to wait for a large expansion.
    const std::string billionLaughs = "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a "
                                      "\"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
                                      "<plist><string>&b;</string></plist>";
    // Each entry is a whole document with its own name, which SCOPED_TRACE prints when a check on
    // it fails.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty input", ""},
        {"not xml", "frames = coin.png"},
        {"unclosed dict", plist("<dict><key>a</key><string>b</string>")},
        {"mismatched tags", plist("<dict><key>a</key><string>b</integer></dict>")},
        {"key without value", plist("<dict><key>a</key></dict>")},
        {"value without key", plist("<dict><string>b</string></dict>")},
        {"two keys in a row", plist("<dict><key>a</key><key>b</key><true/></dict>")},
        {"key in an array", plist("<array><key>a</key></array>")},
        {"unknown element", plist("<dict><key>a</key><color>red</color></dict>")},
        {"element inside string", plist("<string>a<string>b</string></string>")},
        {"text outside elements", plist("<dict>stray<key>a</key><true/></dict>")},
        {"text in a boolean", plist("<true>yes</true>")},
        {"bad integer", plist("<integer>12abc</integer>")},
        {"empty integer", plist("<integer></integer>")},
        {"integer out of range", plist("<integer>99999999999999999999999</integer>")},
        {"bad real", plist("<real>fast</real>")},
        {"infinite real", plist("<real>inf</real>")},
        {"empty plist", plist("")},
        {"two roots", plist("<true/><false/>")},
        {"two plists", plist("<true/>") + plist("<true/>")},
        {"nesting too deep", nested(kMaxPlistDepth + 1)},
        {"entity expansion", billionLaughs},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
         "<plist><string>&x;</string></plist>"},
        {"truncated", plist("<dict><key>frames</key><dict><key>a</key><string>{{0,0},{1,1}}</str")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the count below starts from zero.
        LogCapture capture;
        // Filled beforehand, so the null check shows that a failed read also clears what the
        // caller had in the output.
        Value root(ValueMap{{"stale", Value(1)}});
        std::string error;
        EXPECT_FALSE(readPlistFromText(c.text, root, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(root.isNull());
        // One failure gives one line, however deep in the document it was found.
        EXPECT_EQ(capture.lines().size(), 1u);
    }
}

TEST(PlistReaderTest, NestingUpToTheLimitIsAccepted)
{
    Value root;
    // The refusal of one level more is among the cases above; together they fix the limit exactly.
    EXPECT_TRUE(readPlistFromText(nested(kMaxPlistDepth), root));
}

TEST(PlistReaderTest, FileErrorsNameTheFile)
{
    LogCapture capture;
    Value root;
    std::string error;
    EXPECT_FALSE(readPlistFromFile(HOPLARK_TEST_DATA "/base/malformed.plist", root, &error));
    EXPECT_NE(error.find("malformed.plist"), std::string::npos) << error;
    // The message gives the reason as well as the file.
    EXPECT_NE(error.find("has no value"), std::string::npos) << error;

    // The same error string is passed again, so it has to name the new file rather than keep the
    // old message.
    EXPECT_FALSE(readPlistFromFile(HOPLARK_TEST_DATA "/base/no-such.plist", root, &error));
    EXPECT_NE(error.find("no-such.plist"), std::string::npos) << error;
}

TEST(PlistReaderTest, ParsesAtlasStringForms)
{
    Vec2 point;
    EXPECT_TRUE(parseVec2FromString("{3,-4}", point));
    EXPECT_EQ(point, Vec2(3, -4));
    // Spaces and tabs may surround the braces and the numbers, and exponents are allowed: 2e1 is
    // 20.
    EXPECT_TRUE(parseVec2FromString("  { 1.5 ,\t2e1 }  ", point));
    EXPECT_EQ(point, Vec2(1.5f, 20));

    Size size;
    EXPECT_TRUE(parseSizeFromString("{128,64}", size));
    EXPECT_EQ(size, Size(128, 64));

    Rect rect;
    EXPECT_TRUE(parseRectFromString("{{-1.5,2},{3,4}}", rect));
    EXPECT_EQ(rect, Rect(-1.5f, 2, 3, 4));
    EXPECT_TRUE(parseRectFromString(" { {0, 0}, {10, 20} } ", rect));
    EXPECT_EQ(rect, Rect(0, 0, 10, 20));
}

TEST(PlistReaderTest, RefusesMisshapenStringFormsAndLeavesTheTargetAlone)
{
    LogCapture capture;
    // The shapes fail on missing or extra parts, wrong separators or trailing text. The numbers
    // fail when they are not finite as floats: 1e40 is well formed but beyond the float maximum of
    // about 3.4e38.
    for (const char* text : {"", "{}", "{1}", "{1,2", "1,2}", "{1;2}", "{a,b}", "{1,2,3}", "{1,2}x",
                             "{nan,1}", "{inf,1}", "{1e40,1}", "{{1,2},{3,4}}"}) {
        SCOPED_TRACE(text);
        // Known values show a partial write: in "{1,2}x" both numbers are readable before the
        // fault appears.
        Vec2 point(9, 9);
        EXPECT_FALSE(parseVec2FromString(text, point));
        EXPECT_EQ(point, Vec2(9, 9));
    }
    // The last text has three good numbers before the bad one, so a parser that stored them as it
    // went would spoil the rectangle. It must stay last in the list, because the final check looks
    // for it in the newest log line.
    for (const char* text :
         {"", "{1,2}", "{{1,2},{3}}", "{{1,2},{3,4}", "{{1,2}{3,4}}", "{{1,2},{3,4}}}", "{{1,2},{3,x}}"}) {
        SCOPED_TRACE(text);
        Rect rect(9, 9, 9, 9);
        EXPECT_FALSE(parseRectFromString(text, rect));
        EXPECT_EQ(rect, Rect(9, 9, 9, 9));
    }
    EXPECT_FALSE(capture.lines().empty());
    // The line quotes the refused text, which lets a reader find the faulty entry.
    EXPECT_NE(capture.lines().back().find("{{1,2},{3,x}}"), std::string::npos);
}

} // namespace
