// Every asset name written in the game's code (string literals ending in ".png", ".fnt",
// ".wav", ".ogg", ".plist" or ".pvr.ccz" in Classes/) exists in the generated set, and frames
// used by the run, the store or the leaderboard sit in an atlas those scenes load.
#include "tests/assets/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

struct NameUse {
    std::string name;
    std::string file;   // relative to Classes/
    std::string folder; // first folder under Classes/
};

bool endsWith(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The string literals of C++ source, in order; comments and character literals are skipped.
std::vector<std::string> stringLiterals(const std::string& source)
{
    std::vector<std::string> out;
    enum class State { eCode, eString, eChar, eLineComment, eBlockComment } state = State::eCode;
    std::string current;
    for (size_t i = 0; i < source.size(); ++i) {
        const char c = source[i], next = i + 1 < source.size() ? source[i + 1] : '\0';
        switch (state) {
        case State::eCode:
            if (c == '/' && next == '/') state = State::eLineComment;
            else if (c == '/' && next == '*') { state = State::eBlockComment; ++i; }
            else if (c == '"') { state = State::eString; current.clear(); }
            else if (c == '\'') state = State::eChar;
            break;
        case State::eString:
            if (c == '\\' && next != '\0') { current += c; current += next; ++i; }
            else if (c == '"') { out.push_back(current); state = State::eCode; }
            else if (c == '\n') state = State::eCode; // unterminated: not a literal
            else current += c;
            break;
        case State::eChar:
            if (c == '\\') ++i;
            else if (c == '\'' || c == '\n') state = State::eCode;
            break;
        case State::eLineComment:
            if (c == '\n') state = State::eCode;
            break;
        case State::eBlockComment:
            if (c == '*' && next == '/') { state = State::eCode; ++i; }
            break;
        }
    }
    return out;
}

std::vector<NameUse> assetNamesInCode(const std::filesystem::path& root)
{
    std::vector<NameUse> uses;
    if (!std::filesystem::exists(root)) return uses;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        const std::string relative = std::filesystem::relative(path, root).string();
        const std::string folder = relative.substr(0, relative.find('/'));
        for (const std::string& s : stringLiterals(text.str())) {
            for (const char* ext : {".png", ".fnt", ".wav", ".ogg", ".plist", ".pvr.ccz"}) {
                // Asset names have no spaces; a literal with one is a message that names a file.
                if (endsWith(s, ext) && s.size() > std::string(ext).size() && s.find(' ') == std::string::npos) {
                    uses.push_back({s, relative, folder});
                    break;
                }
            }
        }
    }
    return uses;
}

std::map<std::string, std::set<std::string>> sceneAtlases()
{
    std::map<std::string, std::set<std::string>> out;
    std::ifstream in(std::string(HOPLARK_TEST_DATA) + "/assets/scene-atlases.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string folder, atlas;
        words >> folder;
        while (words >> atlas) out[folder].insert(atlas);
    }
    return out;
}

std::string stem(const std::string& file, const std::string& ext) { return file.substr(0, file.size() - ext.size()); }

// The frames a literal stands for: itself, or the ten digits of "%d.png"; none for other
// format strings (prefix-built names are checked through the inventory).
std::vector<std::string> framesNamedBy(const std::string& literal)
{
    if (literal == "%d.png") {
        std::vector<std::string> digits;
        for (int d = 0; d <= 9; ++d) digits.push_back(std::to_string(d) + ".png");
        return digits;
    }
    if (literal.find('%') != std::string::npos) return {};
    return {literal};
}

// What is wrong with the names used in code, one message each.
std::vector<std::string> problemsWith(const std::vector<NameUse>& uses)
{
    std::vector<std::string> problems;
    const std::set<std::string> atlases(atlasNames().begin(), atlasNames().end());
    const auto scenes = sceneAtlases();
    for (const NameUse& use : uses) {
        const std::string& n = use.name;
        const std::string where = " (used in " + use.file + ")";
        if (endsWith(n, ".wav")) {
            if (!GeneratedAssets::fileExists(stem(n, ".wav") + ".ogg")) problems.push_back("no sound " + n + where);
        } else if (endsWith(n, ".ogg") || endsWith(n, ".pvr.ccz") || endsWith(n, ".fnt")) {
            if (!GeneratedAssets::fileExists(n)) problems.push_back("no file " + n + where);
        } else if (endsWith(n, ".plist")) {
            if (!atlases.count(stem(n, ".plist")) && !GeneratedAssets::fileExists(n)) {
                problems.push_back("no atlas " + n + where);
            }
        } else {
            for (const std::string& frame : framesNamedBy(n)) {
                const std::vector<std::string> found = GeneratedAssets::get().atlasesWithFrame(frame);
                // A font's page image is a file of its own, not a frame.
                if (found.empty() && GeneratedAssets::fileExists(frame)) continue;
                if (found.empty()) {
                    problems.push_back("no frame " + frame + where);
                    continue;
                }
                const auto scene = scenes.find(use.folder);
                if (scene != scenes.end() && !scene->second.count(found.front())) {
                    problems.push_back("frame " + frame + where + " lives in " + found.front() +
                                       ", which those scenes do not load");
                }
            }
        }
    }
    return problems;
}

TEST(CodeAssetNames, SceneTableIsRead) { EXPECT_EQ(sceneAtlases().size(), 6u); }

TEST(CodeAssetNames, EveryNameInTheGameCodeExistsWhereItsScenesLookForIt)
{
    const std::vector<NameUse> uses = assetNamesInCode(std::filesystem::path(HOPLARK_SOURCE_DIR) / "Classes");
    RecordProperty("asset_names_in_code", static_cast<int>(uses.size()));
    for (const std::string& problem : problemsWith(uses)) ADD_FAILURE() << problem;
}

// The run preloads the effects its list names: an effect played by the run's code and missing
// from the list would be decoded in a frame at its first play.
TEST(CodeAssetNames, TheRunPreloadsEveryEffectItsCodePlays)
{
    const std::string list = "run/RunEffects.cpp";
    const std::vector<NameUse> uses = assetNamesInCode(std::filesystem::path(HOPLARK_SOURCE_DIR) / "Classes");
    std::set<std::string> preloaded;
    for (const NameUse& use : uses)
        if (use.file == list) preloaded.insert(use.name);
    ASSERT_FALSE(preloaded.empty()) << "no effects listed in " << list;
    for (const NameUse& use : uses) {
        const bool inTheRun = use.folder == "actors" || use.folder == "level" || use.folder == "run";
        if (inTheRun && endsWith(use.name, ".wav") && !preloaded.count(use.name))
            ADD_FAILURE() << use.name << " (played in " << use.file << ") is not in " << list;
    }
}

TEST(CodeAssetNames, SampleCodeShowsWhatIsCaught)
{
    const std::vector<NameUse> uses =
        assetNamesInCode(std::filesystem::path(HOPLARK_TEST_DATA) / "assets" / "code-sample");
    std::vector<std::string> names;
    for (const NameUse& u : uses) names.push_back(u.name);
    // Format strings other than the digits' are not names; escaped quotes end no literal.
    EXPECT_EQ(std::count(names.begin(), names.end(), "cow_%02d.png"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "quote.png"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "commented.png"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "blocked.png"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "dialog_box.png"), 1);
    EXPECT_EQ(uses.size(), 16u);

    const std::vector<std::string> problems = problemsWith(uses);
    const std::vector<std::string> expected = {
        "no frame no_such_frame.png (used in run/SampleScene.cpp)",
        "frame bg_store.png (used in run/SampleScene.cpp) lives in TexturesStore, which those scenes do not load",
        "no sound no_such_sound.wav (used in run/SampleScene.cpp)",
        "no file no_such_font.fnt (used in run/SampleScene.cpp)",
        "no atlas TexturesNone.plist (used in run/SampleScene.cpp)",
    };
    EXPECT_EQ(problems.size(), expected.size());
    for (const std::string& e : expected) {
        EXPECT_NE(std::find(problems.begin(), problems.end(), e), problems.end()) << "not reported: " << e;
    }
}

} // namespace
