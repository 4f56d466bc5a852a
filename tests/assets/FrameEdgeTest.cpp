// No drawing is cut off by its canvas: a frame has ink on an outermost row or column only where
// the picture is meant to meet its edge (feet on the ground line, tiles that join the next one,
// full-screen pictures, panels stretched by nine-slice).
#include "engine/render/Image.h"
#include "tests/assets/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

enum Edge : unsigned { kTop = 1, kBottom = 2, kLeft = 4, kRight = 8, kAll = 15 };

// Frames that are meant to reach an edge of their canvas, by the start of their name.
struct EdgeRule {
    const char* prefix;
    unsigned edges;
};

// clang-format off
const EdgeRule kMeantToTouch[] = {
    // Standing on the ground line: the cow, the farmer's tractor, the bull, animals, blocks, and
    // the menu's figures.
    {"player_", kBottom}, {"farmer_", kBottom}, {"bull_", kBottom}, {"bull.png", kBottom},
    {"tractor", kBottom}, {"pig_", kBottom}, {"sheep_", kBottom}, {"duck_", kBottom},
    {"chicken_", kBottom}, {"calf_", kBottom}, {"nibbet_", kBottom}, {"cage", kBottom},
    {"shelter", kBottom}, {"box.png", kBottom}, {"wood.png", kBottom}, {"hay.png", kBottom},
    {"stone.png", kBottom}, {"surprise.png", kBottom}, {"trampoline_", kBottom},
    {"chain_holder", kBottom}, {"windmill_body", kBottom}, {"cow_splash_", kBottom},
    {"littlecow_", kBottom}, {"hidder", kBottom | kLeft | kRight},
    // Bushes grow out of the ground below the screen's bottom edge.
    {"bush_", kBottom},
    // Tiles and strips that continue in the next copy.
    {"ground_", kLeft | kRight | kBottom}, {"chain.png", kAll}, {"clouds_bg", kAll},
    {"windmill_wing", kTop},
    // Whole-screen pictures, nine-slice panels and bars stretched edge to edge, round pictures
    // that fill their square, and the distance unit's glyph.
    {"background_", kAll}, {"bg_store", kAll}, {"dialog_box", kAll}, {"coins_holder_9_patch", kAll},
    {"top_bar", kAll}, {"menu_btn_bg", kAll}, {"upgrade_progress_", kAll}, {"coin_spin_", kAll},
    {"small_coin", kAll}, {"cow_avatar", kAll}, {"m.png", kLeft | kRight},
};
// clang-format on

unsigned allowedEdges(const std::string& name)
{
    for (const EdgeRule& rule : kMeantToTouch)
        if (name.compare(0, std::strlen(rule.prefix), rule.prefix) == 0) return rule.edges;
    return 0;
}

struct ImageDeleter {
    void operator()(engine::Image* image) const { image->release(); }
};

// Faint antialiasing may touch an edge; a drawn line or fill reaches this alpha.
constexpr int kInk = 96;

unsigned edgesWithInk(const engine::Image& texture, const AtlasFrame& f)
{
    const int tx = static_cast<int>(f.frame.origin.x), ty = static_cast<int>(f.frame.origin.y);
    const int tw = static_cast<int>(f.frame.size.width), th = static_cast<int>(f.frame.size.height);
    const int sx = static_cast<int>(f.sourceColorRect.origin.x),
              sy = static_cast<int>(f.sourceColorRect.origin.y);
    const int sw = static_cast<int>(f.sourceSize.width), sh = static_cast<int>(f.sourceSize.height);
    auto alpha = [&](int x, int y) {
        return texture.getData()[((ty + y) * texture.getWidth() + tx + x) * 4 + 3];
    };
    auto rowInk = [&](int y) {
        for (int x = 0; x < tw; ++x)
            if (alpha(x, y) >= kInk) return true;
        return false;
    };
    auto columnInk = [&](int x) {
        for (int y = 0; y < th; ++y)
            if (alpha(x, y) >= kInk) return true;
        return false;
    };
    unsigned edges = 0;
    if (sy == 0 && rowInk(0)) edges |= kTop;
    if (sy + th == sh && rowInk(th - 1)) edges |= kBottom;
    if (sx == 0 && columnInk(0)) edges |= kLeft;
    if (sx + tw == sw && columnInk(tw - 1)) edges |= kRight;
    return edges;
}

std::string describe(unsigned edges)
{
    std::string text;
    for (auto [edge, name] :
         {std::pair{kTop, "top"}, {kBottom, "bottom"}, {kLeft, "left"}, {kRight, "right"}})
        if (edges & edge) text += std::string(text.empty() ? "" : ", ") + name;
    return text;
}

class FrameEdges : public ::testing::TestWithParam<std::string> {};

TEST_P(FrameEdges, NoDrawingIsCutByItsCanvas)
{
    const AtlasInfo& info = GeneratedAssets::get().atlases().at(GetParam());
    auto* image = new engine::Image();
    std::unique_ptr<engine::Image, ImageDeleter> texture(image);
    ASSERT_TRUE(image->initWithImageFile(GeneratedAssets::path(info.textureFile))) << info.textureFile;
    for (const auto& [name, f] : info.frames) {
        if (f.rotated) continue;
        const unsigned unexpected = edgesWithInk(*texture, f) & ~allowedEdges(name);
        EXPECT_EQ(unexpected, 0u) << name << " is cut at its " << describe(unexpected) << " edge";
    }
}

INSTANTIATE_TEST_SUITE_P(Atlases, FrameEdges, ::testing::ValuesIn(atlasNames()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

} // namespace
