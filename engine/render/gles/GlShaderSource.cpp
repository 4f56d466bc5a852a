/*
 * Rewrites shader text line by line into a body, then puts a head for the target GL in front of
 * it. A version directive moves to the head because GLSL accepts it only before other statements.
 */
#include "engine/render/gles/GlShaderSource.h"

#include <sstream>

namespace engine {

namespace {
bool startsWithWord(const std::string& line, const char* word)
{
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return false;
    std::string w(word);
    if (line.compare(start, w.size(), w) != 0) return false;
    // The word has to end here, so precisionScale does not count as precision.
    std::size_t after = start + w.size();
    return after == line.size() || line[after] == ' ' || line[after] == '\t';
}
} // namespace

std::string adaptShaderSource(const std::string& source, bool fragment, bool openGlEs)
{
    std::istringstream in(source);
    std::string line;
    std::string version;
    std::string body;
    bool hasPrecision = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (startsWithWord(line, "#version")) {
            version = line;
            body += '\n';
            continue;
        }
        if (startsWithWord(line, "precision")) {
            hasPrecision = true;
            if (!openGlEs) {
                body += '\n';
                continue;
            }
        }
        body += line;
        body += '\n';
    }
    if (!openGlEs) return "#version 120\n#define lowp\n#define mediump\n#define highp\n" + body;
    std::string head = version.empty() ? std::string() : version + "\n";
    if (fragment && !hasPrecision) head += "precision mediump float;\n";
    return head + body;
}

} // namespace engine
