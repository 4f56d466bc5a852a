#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Which atlas a frame lives in. A frame goes to an atlas that every scene drawing it loads:
//   run and flappy mode: Common, Backgrounds, Player1, Player2, MenuGame, Items
//   coin store, coin-pack shop, leaderboard: Common, Items, Store
//   main menu: Common, Menu1, Menu2, Menu3 (the loading screen: Menu3 only)
//   about and stats screens: Common, About
//   splash: Splash
// Sprites added to a batch node must come from that batch's atlas, which pins some frames
// (strips to Backgrounds, items and particles to Items, the menu background to Menu3).
struct AtlasTarget {
    // One atlas, or several interchangeable atlases that the same scenes always load
    // together (the frames are then spread over them by size, one animation per atlas).
    std::vector<std::string> atlases;
};

const std::vector<std::string>& allAtlasNames();

// The target of a frame name; frames that no rule names go to TexturesItems and are
// reported by `isPlacedByRule` returning false.
AtlasTarget atlasTargetFor(const std::string& frameName);
bool isPlacedByRule(const std::string& frameName);

// The name shared by the frames of one animation ("duck_run_" for "duck_run_07.png"),
// or the frame name itself for a single picture.
std::string animationGroupOf(const std::string& frameName);

} // namespace assetgen
