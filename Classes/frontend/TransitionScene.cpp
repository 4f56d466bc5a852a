/*
 * Fills the wait before the main menu with a line of text and, if there is one, a picture. init()
 * does the choosing, the layout and the scheduling; after kShowTime openMainMenu clears unused
 * art, swaps in the menu and then builds a run for its loading. The picture's key lives in
 * SplashScene and has to be set before this layer is created.
 */
#include "Classes/frontend/TransitionScene.h"

#include "Classes/frontend/MenuScene.h"
#include "Classes/frontend/SplashScene.h"
#include "Classes/kit/RandomSeed.h"
#include "Classes/progress/GameApi.h"
#include "Classes/progress/LoadingScreenLine.h"
#include "Classes/run/GameScene.h"
#include "Classes/store/StoreWidgets.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"

#include <vector>

using engine::Vec2;

engine::Scene* TransitionScene::scene()
{
    engine::Scene* scene = engine::Scene::create();
    if (TransitionScene* layer = create()) scene->addChild(layer);
    return scene;
}

TransitionScene* TransitionScene::create()
{
    return engine::createAutoreleased<TransitionScene>();
}

bool TransitionScene::init()
{
    if (!Layer::init()) return false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("TexturesMenu3.plist");
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create("TexturesMenu3.pvr.ccz", 29);
    if (batch) addChild(batch);

    mSceneHeight = MenuScene::scaleToDesignWidth(this);
    // Without the atlas batch this layer itself is passed as the background's parent. The cast
    // gives both branches one type.
    MenuScene::addMenuBackground(batch ? static_cast<engine::Node*>(batch) : this, mSceneHeight);

    RandomSeed::reseedFromClock();
    mPicture = createPicture();
    mLine = LoadingScreenLine::choose(*GameApi::sharedGameApi());
    engine::LabelBMFont* label =
        engine::LabelBMFont::create(mLine, "font.fnt", kTextWidth, engine::TextHAlignment::eCenter);
    const float centre = mSceneHeight / 2.f;
    float labelHeight = 0.f;
    if (label) {
        label->setScale(kTextScale);
        labelHeight = label->getContentSize().height * kTextScale;
        addChild(label, 2);
    }
    if (mPicture) {
        // Picture above the line, the two centred together.
        const float pictureHeight = mPicture->getContentSize().height * mPicture->getScale();
        // At a scene height of 600, a picture 200 high and a text 40 high give a top of 420, the
        // picture's centre at 320 and the text's at 200, so the pair spans 420 to 180 around the
        // middle, 300.
        const float top = centre + (pictureHeight + labelHeight) / 2.f;
        mPicture->setPosition(Vec2(kDesignWidth / 2.f, top - pictureHeight / 2.f));
        addChild(mPicture, 1);
        if (label) label->setPosition(Vec2(kDesignWidth / 2.f, top - pictureHeight - labelHeight / 2.f));
    } else if (label) {
        label->setPosition(Vec2(kDesignWidth / 2.f, centre));
    }
    scheduleOnce(&TransitionScene::openMainMenu, kShowTime);
    return true;
}

engine::Sprite* TransitionScene::createPicture()
{
    if (SplashScene::sSentanceImageKey.empty()) return nullptr;
    std::vector<unsigned char> bytes;
    // A failed copy passes without a message, like an unset key; only a decoding failure is
    // logged.
    if (!GameApi::sharedGameApi()->copyImageBytes(SplashScene::sSentanceImageKey, bytes)) return nullptr;
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImageFromData(
        bytes.data(), bytes.size(), SplashScene::sSentanceImageKey);
    if (!texture) {
        engine::logWarning("Loading screen: the picture %s could not be decoded",
                           SplashScene::sSentanceImageKey.c_str());
        return nullptr;
    }
    engine::Sprite* picture = engine::Sprite::createWithTexture(texture);
    // init() reads this scale back to work out the picture's height on screen.
    if (picture) picture->setScale(kTextScale);
    return picture;
}

void TransitionScene::openMainMenu(float)
{
    // Frames go before textures, so that a texture held only by a dropped frame counts as unused
    // in the next call. Both come before the run is built below: once that run is dropped, a purge
    // could take its atlases as well.
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    engine::Director::getInstance()->replaceScene(MenuScene::scene());
    // Building a run once leaves its atlases loaded, so the first run starts without a wait.
    GameScene::scene(false, 0);
}
