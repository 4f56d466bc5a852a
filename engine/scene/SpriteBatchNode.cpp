/*
 * Ties a group of sprites to one texture that the node holds until it is destroyed or given
 * another. Both create calls end in initWithTexture, which passes the texture to setTexture and
 * reserves room for the children; a file name first goes through the texture cache. addChild
 * compares each sprite's texture with the held one, so the texture has to be in place before
 * sprites are added.
 */
#include "engine/scene/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned int capacity)
{
    return createAutoreleasedWith<SpriteBatchNode>(&SpriteBatchNode::initWithFile, file, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned int capacity)
{
    return createAutoreleasedWith<SpriteBatchNode>(&SpriteBatchNode::initWithTexture, texture, capacity);
}

SpriteBatchNode::~SpriteBatchNode()
{
    safeRelease(mTexture);
}

bool SpriteBatchNode::initWithFile(const std::string& file, unsigned int capacity)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        logWarning("SpriteBatchNode: could not load texture %s", file.c_str());
        return false;
    }
    return initWithTexture(texture, capacity);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned int capacity)
{
    if (!texture) {
        logWarning("SpriteBatchNode: no texture");
        return false;
    }
    setTexture(texture);
    // Only reserves memory; it puts no limit on the number of children.
    mChildren.reserve(capacity);
    return true;
}

void SpriteBatchNode::setTexture(Texture2D* texture)
{
    assignRetained(mTexture, texture);
    if (texture && !texture->hasPremultipliedAlpha()) mBlendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag)
{
    auto* sprite = dynamic_cast<Sprite*>(child);
    ENGINE_ASSERT(sprite, "SpriteBatchNode only takes sprites");
    // The cast gives null for a child that is not a Sprite, so the pointer is tested before its
    // texture is read.
    if (sprite && sprite->getTexture() != mTexture) {
        logWarning("SpriteBatchNode: a sprite of texture %s added to the batch of texture %s",
                   sprite->getTexture() ? sprite->getTexture()->getSourcePath().c_str() : "(none)",
                   mTexture ? mTexture->getSourcePath().c_str() : "(none)");
        ENGINE_ASSERT(false, "SpriteBatchNode: the sprite's texture is not the batch's texture");
    }
    Node::addChild(child, zOrder, tag);
}

} // namespace engine
