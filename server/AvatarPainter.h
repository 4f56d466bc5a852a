#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace server {

// An RGB picture, rows top to bottom, three bytes a pixel.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Draws a player's avatar: the game's cow face (white head with patches, pink muzzle, horns,
// ears) on a background, both in colours that follow from the player's id, so every player
// keeps one look and neighbours differ.
class AvatarPainter {
public:
    static RgbImage paint(const std::string& id, int size);
};

} // namespace server
