/*
 * Points the engine at the generated assets, drives the store screens frame by frame and reads
 * back what they showed, sent and played. SetUp replaces two process-wide settings, the file
 * search paths and the sound clock, and TearDown undoes both. Text queries walk the node tree,
 * while event and sound queries filter recorded calls.
 */
#include "tests/store/StoreTestSupport.h"

#include "Classes/kit/GameDialog.h"
#include "Classes/kit/SoundPlayer.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Scene.h"

namespace storetest {

void StoreScreenTest::SetUp()
{
    HeadlessTest::SetUp();
#ifdef HOPLARK_GAME_TEST_ASSETS
    if (!engine::FileUtils::getInstance().isFileExist(std::string(HOPLARK_GAME_TEST_ASSETS) +
                                                      "/TexturesStore.plist"))
        GTEST_SKIP() << "the generated assets are not built";
    // Saved only past the skip, so an empty list tells TearDown that the paths were not replaced.
    mSearchPaths = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().setSearchPaths({HOPLARK_GAME_TEST_ASSETS});
    // Every sound a second after the last one, so no effect is held back as played too soon
    // (by this test or the one before).
    SoundPlayer::sharedSoundPlayer()->setClock([](engine::TimeOfDay& now) {
        // Static, so the count runs on across tests: the first reading is 2100000000 s, the next
        // 2100000001 s.
        static long plays = 0;
        now.seconds = 2100000000L + plays++;
        now.microseconds = 0;
        return true;
    });
#else
    GTEST_SKIP() << "this build generates no assets";
#endif
}

void StoreScreenTest::TearDown()
{
    SoundPlayer::sharedSoundPlayer()->setClock(nullptr);
    HeadlessTest::TearDown();
    if (!mSearchPaths.empty()) engine::FileUtils::getInstance().setSearchPaths(mSearchPaths);
    mSearchPaths.clear();
}

void StoreScreenTest::show(engine::Scene* scene)
{
    director().runWithScene(scene);
    step(1.f / 60.f, 2);
}

// Depth first, testing a node before its children, so the outermost match on a branch wins. A null
// root gives null, which covers a director with no running scene.
engine::Node* findLayer(engine::Node* root, bool (*matches)(engine::Node*))
{
    if (!root) return nullptr;
    if (matches(root)) return root;
    for (engine::Node* child : root->getChildren())
        if (engine::Node* found = findLayer(child, matches)) return found;
    return nullptr;
}

void StoreScreenTest::tapNode(engine::Node* node)
{
    // The centre is taken in the node's own space, (50, 20) for a 100 x 40 node, and then
    // converted.
    const engine::Size size = node->getContentSize();
    const engine::Vec2 centre = node->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
    tap(centre.x, centre.y);
}

std::vector<std::string> StoreScreenTest::texts(engine::Node* node)
{
    std::vector<std::string> found;
    if (!node) return found;
    if (auto* label = dynamic_cast<engine::LabelBMFont*>(node)) found.push_back(label->getString());
    if (auto* label = dynamic_cast<engine::LabelTTF*>(node)) found.push_back(label->getString());
    for (engine::Node* child : node->getChildren()) {
        std::vector<std::string> more = texts(child);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

bool StoreScreenTest::showsText(engine::Node* node, const std::string& text)
{
    for (const std::string& shown : texts(node))
        if (shown == text) return true;
    return false;
}

std::string StoreScreenTest::dialogText()
{
    if (!GameDialog::sGameDialog) return "";
    std::vector<std::string> shown = texts(GameDialog::sGameDialog);
    return shown.empty() ? "" : shown.front();
}

std::vector<std::string> StoreScreenTest::events() const
{
    std::vector<std::string> found;
    // Searching back from position 0 can match only at the start, and the 9 characters of
    // "logEvent " are cut off: "logEvent buy" gives "buy".
    for (const std::string& call : activity.platformCalls())
        if (call.rfind("logEvent ", 0) == 0) found.push_back(call.substr(9));
    return found;
}

// Matches the end of the path: for "sfx/buy.ogg" and "buy.ogg" the comparison starts at 11 - 7 =
// 4. The size test comes first to keep that subtraction from wrapping.
std::size_t StoreScreenTest::effectPlays(const std::string& file)
{
    std::size_t plays = 0;
    for (const auto& call : audio().callsNamed("playEffect"))
        if (!call.args.empty() && call.args[0].size() >= file.size() &&
            call.args[0].compare(call.args[0].size() - file.size(), file.size(), file) == 0)
            ++plays;
    return plays;
}

} // namespace storetest
