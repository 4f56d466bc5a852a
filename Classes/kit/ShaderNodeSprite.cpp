/*
 * Wraps a sprite so that it is drawn through a grey program, and replaces that program when the
 * app returns to the foreground. init attaches the program, takes the sprite as a child and
 * subscribes to the event; the destructor ends the subscription. mSprite is a plain pointer, so
 * the sprite has to remain a child for as long as the node uses it.
 */
#include "Classes/kit/ShaderNodeSprite.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/Sprite.h"

ShaderNodeSprite::ShaderNodeSprite(engine::Sprite* sprite) : mSprite(sprite) {}

ShaderNodeSprite::~ShaderNodeSprite()
{
    // Without this the notification centre could still call the node after it is gone.
    engine::Director::getInstance()->getNotificationCenter()->removeAllObservers(this);
}

ShaderNodeSprite* ShaderNodeSprite::create(engine::Sprite* sprite)
{
    if (!sprite) return nullptr;
    auto* node = new ShaderNodeSprite(sprite);
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool ShaderNodeSprite::init()
{
    attachNewProgram();
    addChild(mSprite);
    engine::Director::getInstance()->getNotificationCenter()->addObserver(
        this, &ShaderNodeSprite::listenComeToForeground, engine::kEventComeToForeground);
    return true;
}

engine::ShaderProgram* ShaderNodeSprite::createGreyProgram()
{
    return engine::ShaderProgram::createWithSources(engine::ShaderCache::positionTextureColorVertexSource(),
                                                    engine::ShaderCache::positionTextureGreyFragmentSource());
}

void ShaderNodeSprite::attachNewProgram()
{
    engine::ShaderProgram* program = createGreyProgram();
    // A failed build is only logged, and the sprite is then handed a null program.
    if (!program) engine::logWarning("ShaderNodeSprite: the grey program did not build");
    mSprite->setShaderProgram(program);
}

// The old program died with the old context.
void ShaderNodeSprite::listenComeToForeground(engine::Ref*)
{
    // Lets go of the old program before the new one is built.
    mSprite->setShaderProgram(nullptr);
    attachNewProgram();
}
