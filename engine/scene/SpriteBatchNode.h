#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Texture2D;

// A grouping node for sprites of one texture. It holds the texture (so an atlas stays loaded
// while the node lives) and draws its children as any node does; since consecutive quads of
// one texture, blend and program are batched by the renderer, its sprites cost one draw call.
// Children must be sprites of its texture: anything else is reported, and still drawn.
class SpriteBatchNode : public Node {
public:
    static constexpr unsigned int kDefaultCapacity = 29;

    // A texture file through the texture cache; null when it cannot be loaded.
    static SpriteBatchNode* create(const std::string& file, unsigned int capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned int capacity = kDefaultCapacity);
    ~SpriteBatchNode() override;

    bool initWithFile(const std::string& file, unsigned int capacity);
    bool initWithTexture(Texture2D* texture, unsigned int capacity);

    Texture2D* getTexture() const { return mTexture; }
    void setTexture(Texture2D* texture);
    // Kept for callers that set it; children draw with their own blend functions.
    void setBlendFunc(const BlendFunc& blend) { mBlendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return mBlendFunc; }

    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;

private:
    Texture2D* mTexture = nullptr;
    BlendFunc mBlendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

} // namespace engine
