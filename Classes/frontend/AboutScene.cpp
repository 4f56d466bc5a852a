/*
 * Shows a logo that drops in and stays, and credits that scroll behind a clipping window. The
 * portraits and the text hang on one node inside that window, so a single move carries them all.
 * Laying out the text also adds up its height, which the scroll needs to know how far to go, so
 * the text must be in place before the first pass starts. From then on the end of each pass puts
 * the node below the window and starts the next, until the screen goes away.
 */
#include "Classes/frontend/AboutScene.h"

#include "Classes/kit/ClipNode.h"
#include "Classes/progress/GameApi.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElastic.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kLogoDelay = 0.5f;
constexpr float kLogoDrop = 1.f;
constexpr float kLogoMargin = 15.f;
constexpr float kClipTopMargin = 75.f;
constexpr float kPortraitLift = 20.f;
constexpr float kTitleScale = 0.7f;
constexpr float kTitleGap = 20.f;
constexpr float kPortraitFade = 1.5f;
constexpr float kHeaderScale = 0.75f;
constexpr float kLineScale = 0.5f;
const engine::Color3B kHeaderColor(20, 255, 20);
// The centres of three equal columns across 800: 800 / 6, 400 and 5 * 800 / 6.
const float kPortraitX[] = {133.33f, 400.f, 666.67f};

// The first line counts as a header by its place, the other two by their exact text. Rewording
// either of those in creditsLines() without changing it here would turn it into an ordinary small
// white line.
bool isHeader(const std::string& line, std::size_t index)
{
    return index == 0 || line == "Music and Sounds" || line == "Special Thanks";
}

} // namespace

const std::vector<std::string>& AboutScene::creditsLines()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::string> lines = {
        "Hoplark",
        "A cow on the run and a cow that flies",
        "",
        "Game, code and pictures",
        "The Hoplark team",
        "Every picture drawn by our own asset generator",
        "",
        "Music and Sounds",
        "Music and effects played by our own synthesiser",
        "The farmer's voice - eSpeak NG (GPL-3.0)",
        "Ogg Vorbis - libvorbis and libogg (BSD-3-Clause)",
        "Sound output - SDL2_mixer (zlib licence)",
        "",
        "Special Thanks",
        "Box2D - collisions (MIT)",
        "SDL2 - window, input and sound (zlib licence)",
        "JsonCpp - leaderboards (MIT)",
        "libcurl - downloads (curl licence)",
        "libpng - pictures (libpng licence)",
        "libjpeg-turbo - photos (IJG and BSD-3-Clause)",
        "zlib - compression (zlib licence)",
        "SQLite - saved progress (public domain)",
        "Expat - atlas files (MIT)",
        "FreeType - fonts (FreeType licence)",
        "Cairo - drawing (LGPL-2.1 or MPL-1.1)",
        "Comic Neue - lettering (SIL Open Font Licence)",
        "DejaVu Sans - numbers (Bitstream Vera licence)",
        "Mesa - OpenGL ES (MIT)",
        "Boost.Beast and Asio - leaderboard server (Boost licence)",
        "PostgreSQL and libpqxx - scores (PostgreSQL licence, BSD-3-Clause)",
        "libsodium - player tokens (ISC)",
        "GoogleTest (BSD-3-Clause)",
        "Google Benchmark (Apache-2.0)",
        "",
        "And you, for playing",
    };
    return lines;
}

engine::Scene* AboutScene::scene()
{
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be built, the caller still gets a scene, only without it.
    if (AboutScene* layer = AboutScene::create()) scene->addChild(layer);
    return scene;
}

AboutScene* AboutScene::create()
{
    return engine::createAutoreleased<AboutScene>();
}

bool AboutScene::init()
{
    // This has to come first: it sets the logical height on which every position below depends.
    if (!initScreen()) return false;
    const float height = getLogicalHeight();
    addLogo();

    mCreditsClip = ClipNode::create();
    mCreditsClip->setIgnoreAnchorPointForPosition(false);
    mCreditsClip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // At a height of 480 the window is 405 tall and centred at y 165. It reaches from -37.5 to
    // 367.5, so text vanishes 112.5 below the top of the screen.
    mCreditsClip->setContentSize(engine::Size(kDesignWidth, height - kClipTopMargin));
    mCreditsClip->setPosition(engine::Vec2(kDesignWidth / 2.f, height / 2.f - kClipTopMargin));
    addChild(mCreditsClip, 1);
    // Children count from the window's lower left corner, so y 0 on this node is the window's
    // bottom edge and not the screen's.
    mCreditsNode = engine::Node::create();
    mCreditsClip->addChild(mCreditsNode);

    addPortraits();
    addCreditsLines();
    scheduleOnce(&AboutScene::startScroll, kScrollDelay);

    GameApi* api = GameApi::sharedGameApi();
    engine::log("Games Played %d", api->getGamesPlayed());
    engine::log("Items bought %d", api->getItemsBought());
    return true;
}

void AboutScene::addLogo()
{
    engine::Sprite* logo = engine::Sprite::createWithSpriteFrameName("velmora.png");
    if (!logo) return;
    const float height = getLogicalHeight();
    const float half = logo->getContentSize().height / 2.f;
    // The logo waits wholly above the top edge. It is a child of the screen and not of the credits
    // node, so it does not scroll.
    logo->setPosition(engine::Vec2(kDesignWidth / 2.f, height + half));
    logo->runAction(engine::Sequence::create(
        engine::DelayTime::create(kLogoDelay),
        engine::EaseElasticOut::create(engine::MoveTo::create(
            kLogoDrop, engine::Vec2(kDesignWidth / 2.f, height - kLogoMargin - half)))));
    addChild(logo, 2);
}

void AboutScene::addPortraits()
{
    const float y = getLogicalHeight() / 2.f - kPortraitLift;
    for (int i = 0; i < 3; ++i) {
        const std::string number = std::to_string(i + 1);
        engine::Sprite* portrait =
            engine::Sprite::createWithSpriteFrameName("about_portrait_" + number + ".png");
        // The title is placed from the portrait's height, so a portrait that is absent takes its
        // title with it.
        if (!portrait) continue;
        portrait->setPosition(engine::Vec2(kPortraitX[i], y));
        portrait->setOpacity(0);
        portrait->runAction(engine::FadeIn::create(kPortraitFade));
        mCreditsNode->addChild(portrait);
        engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("about_title_" + number + ".png");
        if (!title) continue;
        title->setScale(kTitleScale);
        title->setPosition(
            engine::Vec2(kPortraitX[i], y - portrait->getContentSize().height / 2.f - kTitleGap));
        title->setOpacity(0);
        title->runAction(engine::FadeIn::create(kPortraitFade));
        mCreditsNode->addChild(title);
    }
}

void AboutScene::addCreditsLines()
{
    // This letter is only measured and never shown. If the font fails, there are no lines and the
    // credits height stays 0.
    engine::LabelBMFont* letter = engine::LabelBMFont::create("A", "font.fnt");
    if (!letter) return;
    // Half the unscaled letter height is the distance between lines of either size: a letter 60
    // tall gives 30.
    const float advance = letter->getContentSize().height / 2.f;
    engine::Node* lines = engine::Node::create();
    lines->setPosition(engine::Vec2(kDesignWidth / 2.f, 0.f));
    mCreditsNode->addChild(lines);
    // The first line sits on the window's bottom edge and the rest hang below it, out of sight
    // until the scroll lifts them.
    float y = 0.f;
    const std::vector<std::string>& text = creditsLines();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!text[i].empty()) {
            if (engine::LabelBMFont* label = engine::LabelBMFont::create(text[i], "font.fnt")) {
                const bool header = isHeader(text[i], i);
                label->setScale(header ? kHeaderScale : kLineScale);
                if (header) label->setColor(kHeaderColor);
                label->setPosition(engine::Vec2(0.f, y));
                lines->addChild(label);
            }
        }
        // Done for every entry, with or without a label, so that blank entries leave a gap and the
        // height covers them too.
        y -= advance;
        mCreditsHeight += advance;
    }
}

void AboutScene::startScroll(float)
{
    const float height = getLogicalHeight();
    // The target takes the last line past the top. With a height of 480 and 1050 of text at 30 a
    // line, the node rises to 1530 and the last line, at -1020, ends at 510, above the window's
    // 405.
    mCreditsNode->runAction(
        engine::Sequence::create(engine::EaseSineInOut::create(engine::MoveTo::create(
                                     kScrollDuration, engine::Vec2(0.f, height + mCreditsHeight))),
                                 engine::CallFunc::create([this] { endScroll(); })));
}

void AboutScene::endScroll()
{
    // Starting a full screen lower brings the portraits in from below again. Later passes
    // therefore cover one screen height more than the first in the same time, and run a little
    // faster.
    mCreditsNode->setPosition(engine::Vec2(0.f, -getLogicalHeight()));
    startScroll(0.f);
}
