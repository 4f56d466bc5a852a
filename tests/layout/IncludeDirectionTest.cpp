// Inside Classes/ every include points down the folders' order: screens (frontend, store,
// flappy, online) -> run -> level -> actors -> contracts, kit, progress -> bridge. The engine
// includes nothing of the game or the hosts, and the game nothing of SDL or the desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Include {
    std::string file; // relative to the source tree, "Classes/run/GameScene.cpp"
    int line;
    std::string target; // as written, "Classes/level/Obstacle.h"
};

std::string relativeName(const fs::path& path)
{
    return fs::relative(path, HOPLARK_SOURCE_DIR).generic_string();
}

// Every #include of the C++ sources below a folder of the source tree, with <> and "" alike.
std::vector<Include> includesBelow(const std::string& folder)
{
    static const std::regex directive(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(HOPLARK_SOURCE_DIR) / folder)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            std::smatch match;
            if (std::regex_search(text, match, directive))
                found.push_back({relativeName(entry.path()), number, match[1].str()});
        }
    }
    return found;
}

// The folder right below Classes/ that a path names; "" for a file of Classes/ itself.
std::string classesFolder(const std::string& path)
{
    const std::string prefix = "Classes/";
    if (path.compare(0, prefix.size(), prefix) != 0) return "";
    const std::size_t slash = path.find('/', prefix.size());
    return slash == std::string::npos ? "" : path.substr(prefix.size(), slash - prefix.size());
}

// Higher folders may include lower ones; folders of one rank may include each other as long
// as no circle forms. Files of Classes/ itself (the library's entry) stand above everything.
const std::map<std::string, int> kRank = {
    {"frontend", 5}, {"store", 5},     {"flappy", 5}, {"online", 5},   {"run", 4},    {"level", 3},
    {"actors", 2},   {"contracts", 1}, {"kit", 1},    {"progress", 1}, {"bridge", 0},
};
constexpr int kTop = 6;

int rankOf(const std::string& folder)
{
    if (folder.empty()) return kTop;
    const auto it = kRank.find(folder);
    return it == kRank.end() ? -1 : it->second;
}

// The arrows that point up today, each kept because turning it round would be a redesign.
const std::set<std::pair<std::string, std::string>> kKnownUpwardArrows = {
    // A gift box is an obstacle the cow breaks; it lives with the pick-ups.
    {"Classes/actors/Gift.h", "level"},
    // A freed animal runs into the run's shelter.
    {"Classes/actors/Animal.cpp", "level"},
    // The activity's callbacks and the main-thread hand-off deliver to the stored state.
    {"Classes/bridge/GameActivityJni.cpp", "progress"},
    {"Classes/bridge/RunOnUI.cpp", "progress"},
    // The stored state owns the worker thread that downloads and caches pictures.
    {"Classes/progress/GameApi.cpp", "online"},
    {"Classes/progress/GameApiWork.cpp", "online"},
};

bool startsWith(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

std::string where(const Include& include)
{
    return include.file + ":" + std::to_string(include.line) + " includes " + include.target;
}

} // namespace

TEST(IncludeDirectionTest, EveryFolderOfClassesHasItsPlaceInTheOrder)
{
    for (const auto& entry : fs::directory_iterator(fs::path(HOPLARK_SOURCE_DIR) / "Classes")) {
        if (!entry.is_directory()) continue;
        const std::string folder = entry.path().filename().string();
        EXPECT_GE(rankOf(folder), 0) << "Classes/" << folder << " is new: give it its rank in kRank";
    }
}

TEST(IncludeDirectionTest, IncludesInsideClassesPointDownTheFolders)
{
    const std::vector<Include> includes = includesBelow("Classes");
    ASSERT_FALSE(includes.empty());
    for (const Include& include : includes) {
        const std::string from = classesFolder(include.file);
        const std::string to = classesFolder(include.target);
        if (!startsWith(include.target, "Classes/") || from == to) continue;
        // Sideways arrows between folders of one rank are left to the circle test below.
        if (rankOf(to) <= rankOf(from) || kKnownUpwardArrows.count({include.file, to})) continue;
        ADD_FAILURE() << where(include) << ": " << (from.empty() ? "Classes" : from)
                      << " may not reach up into " << (to.empty() ? "Classes" : to);
    }
}

// Folders of one rank may use each other, but never both ways round, not even through others.
TEST(IncludeDirectionTest, NoFoldersIncludeEachOtherInACircle)
{
    std::map<std::string, std::set<std::string>> arrows;
    std::map<std::pair<std::string, std::string>, std::string> example;
    for (const Include& include : includesBelow("Classes")) {
        const std::string from = classesFolder(include.file);
        const std::string to = classesFolder(include.target);
        if (!startsWith(include.target, "Classes/") || from == to || from.empty()) continue;
        if (kKnownUpwardArrows.count({include.file, to})) continue;
        arrows[from].insert(to);
        example.emplace(std::make_pair(from, to), where(include));
    }
    // A folder that reaches itself through the arrows closes a circle; the routes are searched
    // breadth first, so the shortest circle is the one shown.
    for (const auto& entry : arrows) {
        const std::string& start = entry.first;
        std::vector<std::vector<std::string>> routes{{start}};
        std::set<std::string> seen{start};
        for (std::size_t r = 0; r < routes.size(); ++r) {
            const std::vector<std::string> route = routes[r];
            for (const std::string& next : arrows[route.back()]) {
                if (next == start) {
                    std::ostringstream circle;
                    for (std::size_t i = 0; i < route.size(); ++i)
                        circle << "\n  " << example[{route[i], i + 1 < route.size() ? route[i + 1] : start}];
                    ADD_FAILURE() << "Classes/" << start << " reaches itself:" << circle.str();
                    return;
                }
                if (!seen.insert(next).second) continue;
                routes.push_back(route);
                routes.back().push_back(next);
            }
        }
    }
}

TEST(IncludeDirectionTest, TheEngineKnowsNothingOfTheGameAndTheGameNothingOfTheDesktop)
{
    for (const Include& include : includesBelow("engine"))
        EXPECT_FALSE(startsWith(include.target, "Classes/") || startsWith(include.target, "desktop/") ||
                     startsWith(include.target, "jni/"))
            << where(include);
    for (const Include& include : includesBelow("Classes"))
        EXPECT_FALSE(startsWith(include.target, "SDL") || startsWith(include.target, "desktop/"))
            << where(include);
}
