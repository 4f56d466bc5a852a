/*
 * Checks four kinds of node by what they hand on or draw: a group that passes opacity and colour
 * to its children, a wrapper that draws its sprite through a grey program, a node that cuts its
 * children at its box, and a line. The first two are read back through getters after setters,
 * actions or a notification. The last two are drawn with drawAlone(), which fills a recorder whose
 * scissors, events and vertices are then compared with positions worked out by hand.
 */
#include "Classes/kit/ClipNode.h"
#include "Classes/kit/HorizontalDrawLine.h"
#include "Classes/kit/OpacityNode.h"
#include "Classes/kit/ShaderNodeSprite.h"

#include "engine/actions/FadeTo.h"
#include "engine/actions/TintTo.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/scene/SceneDrawRecorder.h"

using namespace engine;

namespace {

using GroupNodesTest = engine::testing::SceneDrawTest;

Sprite* plainSprite(float width, float height)
{
    Sprite* sprite = Sprite::create();
    sprite->setTextureRect(Rect(0.f, 0.f, width, height));
    return sprite;
}

// ---------------------------------------------------------------- OpacityNode

TEST_F(GroupNodesTest, AFadeOnTheGroupFadesItsColouredChildrenAndLeavesTheOthersDrawing)
{
    OpacityNode* group = OpacityNode::create();
    Sprite* sprite = plainSprite(10.f, 10.f);
    LayerColor* panel = LayerColor::create(Color4B(255, 255, 255, 255), 20.f, 20.f);
    Node* plain = Node::create();
    Sprite* underPlain = plainSprite(5.f, 5.f); // below a node without colour: out of reach
    plain->addChild(underPlain);
    group->addChild(sprite);
    group->addChild(panel);
    group->addChild(plain);
    scene()->addChild(group);

    group->runAction(FadeTo::create(1.f, 0));
    // Half of a fade from 255 to 0 is 127.5; the tolerance of 3 allows for rounding and for where
    // the frames fall.
    advance(0.5f);
    EXPECT_NEAR(sprite->getOpacity(), 128, 3) << "half-way through the fade";
    EXPECT_EQ(sprite->getOpacity(), panel->getOpacity()) << "the children fade as one";
    // Brings the total to 1.1 s, just past the fade's one second, so the end values are exact.
    advance(0.6f);
    EXPECT_EQ(group->getOpacity(), 0);
    EXPECT_EQ(sprite->getOpacity(), 0);
    EXPECT_EQ(panel->getOpacity(), 0);
    EXPECT_EQ(underPlain->getOpacity(), 255);
    EXPECT_TRUE(plain->isVisible());

    group->runAction(TintTo::create(0.1f, 10, 20, 30));
    advance(0.2f);
    EXPECT_EQ(sprite->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(panel->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(group->getColor(), Color3B(10, 20, 30));
    EXPECT_FALSE(group->isOpacityModifyRGB());
    group->setOpacityModifyRGB(true);
    EXPECT_FALSE(group->isOpacityModifyRGB()) << "opacity never modifies the colour of a group";
}

TEST_F(GroupNodesTest, NestedGroupsPassTheValueDownAndAChildAddedLaterKeepsItsOwn)
{
    OpacityNode* outer = OpacityNode::create();
    OpacityNode* inner = OpacityNode::create();
    Sprite* deep = plainSprite(4.f, 4.f);
    inner->addChild(deep);
    outer->addChild(inner);
    outer->setOpacity(100);
    EXPECT_EQ(deep->getOpacity(), 100);
    // If the group's opacity were applied again on display, the result would be about 100 x 100 /
    // 255 = 39.
    EXPECT_EQ(deep->getDisplayedOpacity(), 100) << "not multiplied twice";

    Sprite* late = plainSprite(4.f, 4.f);
    outer->addChild(late);
    EXPECT_EQ(late->getOpacity(), 255) << "the value is handed on when it is set, not on adding";
}

// ---------------------------------------------------------------- ShaderNodeSprite

TEST_F(GroupNodesTest, TheShaderSpriteDrawsThroughAGreyProgramAndBuildsANewOneWhenTheContextIsBack)
{
    ShaderNodeSprite* grey = ShaderNodeSprite::create(plainSprite(8.f, 8.f));
    ASSERT_NE(grey, nullptr);
    // Keeps the node alive without a parent until the release() below, which is meant to end it.
    grey->retain();
    Sprite* sprite = grey->getSprite();
    EXPECT_EQ(sprite->getParent(), grey);
    ShaderProgram* first = sprite->getShaderProgram();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getVertexSource(), ShaderCache::positionTextureColorVertexSource());
    EXPECT_EQ(first->getFragmentSource(), ShaderCache::positionTextureGreyFragmentSource());
    EXPECT_NE(first->getFragmentSource().find("(c.r + c.g + c.b) / 3.0"), std::string::npos);
    // The old program is held past its replacement: its source is still compared below, and while
    // it lives a new program cannot get the same address, which would spoil the comparison of
    // pointers.
    first->retain();

    // Posting the event by hand plays the return to the foreground, to which the node reacts by
    // building a fresh program.
    director().getNotificationCenter()->postNotification(kEventComeToForeground);
    ShaderProgram* second = sprite->getShaderProgram();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "a new program replaces the one of the old context";
    EXPECT_EQ(second->getFragmentSource(), first->getFragmentSource());
    first->release();

    // Counted while the node still lives. The number must fall by exactly one with it, because an
    // observer left behind would be called on a destroyed node by the next post.
    const std::size_t observers = director().getNotificationCenter()->getObserverCount();
    grey->release();
    step(1.f / 60.f); // the autorelease pool lets the node go
    EXPECT_EQ(director().getNotificationCenter()->getObserverCount(), observers - 1);
    director().getNotificationCenter()->postNotification(kEventComeToForeground); // nobody left to call
    // A wrapper without a sprite is refused: create() returns null instead of an empty node.
    EXPECT_EQ(ShaderNodeSprite::create(nullptr), nullptr);
}

TEST_F(GroupNodesTest, TheShaderSpriteIgnoresTheVertexColourAndForwardsItsOwn)
{
    ShaderNodeSprite* grey = ShaderNodeSprite::create(plainSprite(8.f, 8.f));
    grey->setOpacity(150);
    EXPECT_EQ(grey->getOpacity(), 150);
    EXPECT_EQ(grey->getSprite()->getOpacity(), 150);
    grey->setColor(Color3B(1, 2, 3));
    EXPECT_EQ(grey->getColor(), Color3B(1, 2, 3));
    EXPECT_EQ(grey->getSprite()->getColor(), Color3B(1, 2, 3));
    EXPECT_EQ(ShaderCache::positionTextureGreyFragmentSource(),
              grey->getSprite()->getShaderProgram()->getFragmentSource());
    // The grey program does not multiply by the vertex colour, so the colour set above is stored
    // and forwarded but does not tint the picture.
    EXPECT_EQ(std::string(ShaderCache::positionTextureGreyFragmentSource()).find("v_color *"),
              std::string::npos);
}

// ---------------------------------------------------------------- ClipNode

TEST_F(GroupNodesTest, AClipNodeCutsAtItsRectangleAroundItsPositionThroughItsParentsScale)
{
    // A screen layer scaled as the 800-wide screens are, and a clip node centred at its position.
    Node* screen = Node::create();
    screen->setScale(1.6f);
    Node* shifted = Node::create();
    shifted->setPosition(10.f, 20.f);
    screen->addChild(shifted);
    ClipNode* clip = ClipNode::create();
    // Makes the anchor point count, so the box is centred on the position: 200 x 100 around (150,
    // 80) starts at (50, 30) in its parent.
    clip->setIgnoreAnchorPointForPosition(false);
    clip->setAnchorPoint(Vec2(0.5f, 0.5f));
    clip->setContentSize(Size(200.f, 100.f));
    clip->setPosition(150.f, 80.f);
    // The panel is far larger than the box, so it would spill over without the cut.
    clip->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 1000.f, 1000.f));
    shifted->addChild(clip);

    drawAlone(*screen);
    ASSERT_EQ(recorder().scissors.size(), 1u);
    // Centre (10 + 150, 20 + 80) x 1.6 = (256, 160); size 320 x 160.
    const Rect& cut = recorder().scissors[0];
    // The lower left corner is the centre less half the scaled size: 256 - 160 = 96 across and 160
    // - 80 = 80 up.
    EXPECT_NEAR(cut.origin.x, 96.f, 1e-3f);
    EXPECT_NEAR(cut.origin.y, 80.f, 1e-3f);
    EXPECT_NEAR(cut.size.width, 320.f, 1e-3f);
    EXPECT_NEAR(cut.size.height, 160.f, 1e-3f);
    // The children are drawn between one push and its pop, so the cut does not outlast the node.
    EXPECT_EQ(recorder().events, (std::vector<std::string>{"push", "draw", "pop"}));
    // The box the children are drawn in is the clipped box.
    const Vec2 boxOrigin = clip->convertToWorldSpace(Vec2(0.f, 0.f));
    EXPECT_NEAR(cut.origin.x, boxOrigin.x, 1e-3f);
    EXPECT_NEAR(cut.origin.y, boxOrigin.y, 1e-3f);
}

TEST_F(GroupNodesTest, AClipNodeWithoutParentOrHiddenDrawsNothing)
{
    ClipNode* clip = ClipNode::create();
    clip->setContentSize(Size(50.f, 50.f));
    clip->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 10.f, 10.f));
    // Drawn as the root, the node has no parent, and then not even a scissor is pushed.
    drawAlone(*clip);
    EXPECT_TRUE(recorder().events.empty());

    Node* parent = Node::create();
    parent->addChild(clip);
    clip->setVisible(false);
    // Now a parent is there, so being hidden is the only reason left for drawing nothing.
    drawAlone(*parent);
    EXPECT_TRUE(recorder().events.empty());
}

// ---------------------------------------------------------------- HorizontalDrawLine

TEST_F(GroupNodesTest, ALineIsRedAndOpaqueUntilColouredAndRunsAlongItsLengthOnScreen)
{
    // The arguments are x, y, length and line width, as the recorded vertices and width show
    // below.
    HorizontalDrawLine* line = HorizontalDrawLine::create(5.f, 7.f, 120.f, 2.f);
    EXPECT_EQ(line->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(line->getOpacity(), 255);
    Node* parent = Node::create();
    parent->setPosition(100.f, 200.f);
    parent->addChild(line);

    const auto& drawn = drawAlone(*parent);
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_EQ(drawn[0].kind, engine::testing::SceneDrawRecorder::Kind::eLines);
    ASSERT_EQ(drawn[0].vertices.size(), 2u);
    EXPECT_EQ(drawn[0].vertices[0].position, Vec2(105.f, 207.f));
    // The start is the parent's position plus the line's own, (100 + 5, 200 + 7); the end lies 120
    // further right at the same height.
    EXPECT_EQ(drawn[0].vertices[1].position, Vec2(225.f, 207.f));
    EXPECT_EQ(drawn[0].lineWidth, 2.f);
    EXPECT_EQ(drawn[0].vertices[0].color, Color4B(255, 0, 0, 255));

    line->setColor(Color3B(0, 0, 0));
    line->setOpacity(128);
    const auto& recoloured = drawAlone(*parent);
    // Still one entry after a second drawing: the record holds the latest drawing alone and does
    // not add to the first.
    ASSERT_EQ(recoloured.size(), 1u);
    EXPECT_EQ(recoloured[0].vertices[1].color, Color4B(0, 0, 0, 128));
}

} // namespace
