#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// Groups particle systems that share one texture. The renderer merges their consecutive
// submissions into one draw call; this node keeps the texture loaded and rejects systems
// that use another one.
class ParticleBatchNode : public Node {
public:
    static ParticleBatchNode* createWithTexture(Texture2D* texture, unsigned int capacity = 500);
    bool initWithTexture(Texture2D* texture, unsigned int capacity);
    ~ParticleBatchNode() override;

    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;
    Texture2D* getTexture() const { return mTexture; }

private:
    Texture2D* mTexture = nullptr;
};

} // namespace engine
