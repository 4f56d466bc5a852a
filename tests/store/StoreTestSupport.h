#pragma once

#include "tests/progress/RecordingActivity.h"
#include "tests/support/HeadlessDirector.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace storetest {

// The store screens on the headless director with the generated assets (skipped when they
// are not built) and an in-memory activity that records every call.
class StoreScreenTest : public engine::testing::HeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `scene` as the first scene and lets it come on screen.
    void show(engine::Scene* scene);
    // The layer of type T in the running scene (inside a finished transition too); null if none.
    template <class T> T* runningLayer() const;

    // A tap on the middle of `node`, in window points.
    void tapNode(engine::Node* node);

    // The texts of every bitmap-font and system-font label under `node`, in drawing order.
    static std::vector<std::string> texts(engine::Node* node);
    static bool showsText(engine::Node* node, const std::string& text);
    // The text of the dialog on screen ("" when none).
    static std::string dialogText();
    // The analytics events the game sent, in order.
    std::vector<std::string> events() const;
    // How often `file` (e.g. "buy.ogg") was played as an effect.
    std::size_t effectPlays(const std::string& file);

    // Frames of 1/60 s until `seconds` have passed.
    void wait(float seconds) { advance(seconds); }

    RecordingActivity activity;

private:
    std::vector<std::string> mSearchPaths;
};

engine::Node* findLayer(engine::Node* root, bool (*matches)(engine::Node*));

template <class T> T* StoreScreenTest::runningLayer() const
{
    engine::Node* found = findLayer(engine::Director::getInstance()->getRunningScene(),
                                    [](engine::Node* node) { return dynamic_cast<T*>(node) != nullptr; });
    return static_cast<T*>(found);
}

} // namespace storetest
