#pragma once

#include <cstdint>
#include <string>

class GameScene;

namespace engine {
class Node;
}

// A fingerprint of where a run stands: the cow, the distance, the score and coins, the
// spawner's cursors, every live item and physics body with its position, and the random
// generator's state. Two runs fed the same input from the same seed have the same digest at
// the same frame; a run that went another way soon has another. Floats count bit for bit.
class RunStateDigest {
public:
    static std::uint64_t of(const GameScene& run);
    // The run among the children of `scene` (the running engine scene); null when none.
    static GameScene* findRun(engine::Node* scene);
    // The digest of the run in `scene` as 16 hex digits, or "none" when no run is on screen.
    static std::string describe(engine::Node* scene);

private:
    void addBytes(const void* data, std::size_t size);
    template <class T> void add(T value) { addBytes(&value, sizeof value); }
    void addLayer(const engine::Node* layer);
    void addRandomState();

    std::uint64_t mHash = 14695981039346656037ull; // FNV-1a offset basis
};
