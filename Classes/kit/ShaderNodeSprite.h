#pragma once

#include "Classes/kit/ColorForwarding.h"
#include "engine/scene/NodeRGBA.h"

namespace engine {
class Ref;
class ShaderProgram;
class Sprite;
} // namespace engine

// Holds a sprite and draws it in grey, (r + g + b) / 3 with the picture's alpha, through a
// program of its own; the sprite's colour is not applied. A lost graphics context takes the
// program with it: when the context is back ("event_come_to_foreground") the node builds a
// new one. The dialogs show their snapshot of the screen through it.
class ShaderNodeSprite : public ColorForwarding<engine::NodeRGBA> {
public:
    explicit ShaderNodeSprite(engine::Sprite* sprite);
    ~ShaderNodeSprite() override;
    // Null when the sprite is null.
    static ShaderNodeSprite* create(engine::Sprite* sprite);
    bool init();

    engine::Sprite* getSprite() const { return mSprite; }
    // A new grey program (autoreleased); null when it does not compile.
    static engine::ShaderProgram* createGreyProgram();

private:
    void attachNewProgram();
    void listenComeToForeground(engine::Ref* sender);

    engine::Sprite* mSprite; // a child
};
