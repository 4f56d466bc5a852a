// Every asset name written in the game's code (string literals ending in ".png", ".fnt",
// ".wav", ".ogg", ".plist" or ".pvr.ccz" in Classes/) exists in the generated set, and frames
// used by the run, the store or the leaderboard sit in an atlas those scenes load.
#include "tests/assets/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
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

std::vector<NameUse> assetNamesInCode()
{
    std::vector<NameUse> uses;
    const std::filesystem::path root = std::filesystem::path(HOPLARK_SOURCE_DIR) / "Classes";
    if (!std::filesystem::exists(root)) return uses;
    static const std::regex literal("\"((?:[^\"\\\\\\n]|\\\\.)*)\"");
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
        const std::string source = text.str();
        const std::string relative = std::filesystem::relative(path, root).string();
        const std::string folder = relative.substr(0, relative.find('/'));
        for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it) {
            const std::string s = (*it)[1];
            for (const char* ext : {".png", ".fnt", ".wav", ".ogg", ".plist", ".pvr.ccz"}) {
                if (endsWith(s, ext) && s.size() > std::string(ext).size()) {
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

TEST(CodeAssetNames, SceneTableIsRead) { EXPECT_EQ(sceneAtlases().size(), 6u); }

TEST(CodeAssetNames, EveryNameInTheCodeExists)
{
    const std::vector<NameUse> uses = assetNamesInCode();
    const std::set<std::string> atlases(atlasNames().begin(), atlasNames().end());
    const auto scenes = sceneAtlases();
    RecordProperty("asset_names_in_code", static_cast<int>(uses.size()));
    for (const NameUse& use : uses) {
        const std::string& n = use.name;
        if (endsWith(n, ".wav")) {
            EXPECT_TRUE(GeneratedAssets::fileExists(stem(n, ".wav") + ".ogg")) << n << " in " << use.file;
        } else if (endsWith(n, ".ogg") || endsWith(n, ".pvr.ccz")) {
            EXPECT_TRUE(GeneratedAssets::fileExists(n)) << n << " in " << use.file;
        } else if (endsWith(n, ".fnt")) {
            EXPECT_TRUE(GeneratedAssets::fileExists(n)) << n << " in " << use.file;
        } else if (endsWith(n, ".plist")) {
            EXPECT_TRUE(atlases.count(stem(n, ".plist")) || GeneratedAssets::fileExists(n)) << n << " in " << use.file;
        } else {
            for (const std::string& frame : framesNamedBy(n)) {
                const std::vector<std::string> found = GeneratedAssets::get().atlasesWithFrame(frame);
                // A font's page image is a file of its own, not a frame.
                if (found.empty() && GeneratedAssets::fileExists(frame)) continue;
                ASSERT_FALSE(found.empty()) << frame << " (used in " << use.file << ") is in no atlas";
                const auto scene = scenes.find(use.folder);
                if (scene == scenes.end()) continue;
                EXPECT_TRUE(scene->second.count(found.front()))
                    << frame << " is used in " << use.file << " but lives in " << found.front()
                    << ", which those scenes do not load";
            }
        }
    }
}

} // namespace
