/*
 * Accepts only quad particle systems that can draw with its one retained texture, checking each
 * child before handing it to Node.
 */
#include "engine/particles/ParticleBatchNode.h"

#include "engine/base/Log.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/Texture2D.h"

namespace engine {

ParticleBatchNode* ParticleBatchNode::createWithTexture(Texture2D* texture, unsigned int capacity)
{
    return createAutoreleasedWith<ParticleBatchNode>(&ParticleBatchNode::initWithTexture, texture, capacity);
}

bool ParticleBatchNode::initWithTexture(Texture2D* texture, unsigned int capacity)
{
    if (!texture) {
        logWarning("ParticleBatchNode: no texture");
        return false;
    }
    assignRetained(mTexture, texture);
    // The capacity is only a hint for the child list, capped at 64: the default of 500 reserves 64
    // slots, and more children can still be added.
    mChildren.reserve(capacity < 64 ? capacity : 64);
    return true;
}

ParticleBatchNode::~ParticleBatchNode() { safeRelease(mTexture); }

void ParticleBatchNode::addChild(Node* child, int zOrder, int tag)
{
    auto* system = dynamic_cast<ParticleSystemQuad*>(child);
    if (!system) {
        logWarning("ParticleBatchNode::addChild: only particle systems can be added");
        return;
    }
    // Refusal only logs and returns, so the child stays without this parent. A system with no
    // texture passes and receives the shared one below.
    if (system->getTexture() && system->getTexture() != mTexture) {
        logWarning("ParticleBatchNode::addChild: the particle system uses another texture");
        return;
    }
    if (!system->getTexture()) system->setTexture(mTexture);
    Node::addChild(child, zOrder, tag);
}

} // namespace engine
