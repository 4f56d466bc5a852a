/*
 * Checks sprite geometry, texture coordinates, colours, draw state and batching against values
 * worked out by hand. The fixture loads one atlas description into the shared frame cache, and the
 * tests then create sprites by frame name, from a frame, from a file or from a small generated
 * texture. Most expectations are read from the submissions that drawAlone records, while a few
 * come straight from the sprite's quad, from the draw statistics or from the log. Vertex indexes
 * matter throughout: a submitted quad has its top left at index 0 and its bottom left at index 1.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/engine/scene/SceneDrawRecorder.h"

#include <cmath>
#include <functional>
#include <vector>

using namespace engine;
using engine::testing::SceneDrawRecorder;

namespace {

// The frame cache is a singleton, so the frames loaded here are found by name in the test bodies
// without passing the atlas around.
class SpriteTest : public engine::testing::SceneDrawTest {
protected:
    void SetUp() override
    {
        SceneDrawTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to look
        // up frames that were not loaded.
        ASSERT_TRUE(
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile(dataPath("sprites_atlas.plist")));
    }

    // The four corners as drawn: bottomLeft, topLeft, topRight, bottomRight.
    std::vector<Vec2> drawnCorners(Sprite& sprite)
    {
        const auto& submissions = drawAlone(sprite);
        EXPECT_EQ(submissions.size(), 1u);
        // EXPECT does not leave the function, and ASSERT cannot be used in one that returns a
        // value, so this line prevents indexing vertices that are not there. Callers must check
        // for four corners before they index the result.
        if (submissions.size() != 1 || submissions[0].vertices.size() != 4) return {};
        const auto& v = submissions[0].vertices;
        // The recorded order is top left, bottom left, top right, bottom right. The first two are
        // swapped here to go round the outline.
        return {v[1].position, v[0].position, v[2].position, v[3].position};
    }

    // The pixels are opaque white, so their bytes are the same with straight or premultiplied
    // alpha. Two textures made here differ only in the flag, which is what the blend tests depend
    // on.
    static Texture2D* plainTexture(bool premultiplied)
    {
        std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
        auto* texture = new Texture2D();
        texture->initWithRGBA(pixels.data(), 4, 4, premultiplied, false);
        // The reference from new passes to the autorelease pool, so callers must not release the
        // texture themselves.
        texture->autorelease();
        return texture;
    }
};

// The tolerance absorbs float rounding, for example from the sine and cosine of a rotation. A
// mismatch is reported under the given label and the test carries on.
void expectNear(const Vec2& actual, const Vec2& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST_F(SpriteTest, CornersFollowAnchorScaleRotationFlipAndTrim)
{
    struct Case {
        const char* name;
        const char* frame;
        std::function<void(Sprite&)> setUp;
        Vec2 bottomLeft, topLeft, topRight, bottomRight;
    };
    // box.png is 8 x 6. Centred on (100, 50) it reaches 4 to each side and 3 up and down, which
    // gives x 96 to 104 and y 47 to 53.
    const Case cases[] = {
        {"centred anchor",
         "box.png",
         [](Sprite& s) { s.setPosition(100.f, 50.f); },
         {96.f, 47.f},
         {96.f, 53.f},
         {104.f, 53.f},
         {104.f, 47.f}},
        {"corner anchor, scaled",
         "box.png",
         [](Sprite& s) {
             // With the anchor at the bottom left, scaling grows the box up and to the right: 8 x
             // 6 doubled is 16 x 12, so the far corner is (116, 62).
             s.setAnchorPoint(Vec2(0.f, 0.f));
             s.setPosition(100.f, 50.f);
             s.setScale(2.f);
         },
         {100.f, 50.f},
         {100.f, 62.f},
         {116.f, 62.f},
         {116.f, 50.f}},
        {"scaled in x only, mirrored by a negative scale",
         "box.png",
         [](Sprite& s) {
             // Corners keep their names when mirrored, so the bottom left one is now drawn on the
             // right, at 100 + 4 = 104.
             s.setPosition(100.f, 50.f);
             s.setScaleX(-1.f);
         },
         {104.f, 47.f},
         {104.f, 53.f},
         {96.f, 53.f},
         {96.f, 47.f}},
        {"rotated 90 degrees clockwise",
         "box.png",
         [](Sprite& s) {
             // A clockwise quarter turn takes an offset (x, y) to (y, -x). The bottom left offset
             // (-4, -3) becomes (-3, 4) and lands at (97, 54).
             s.setPosition(100.f, 50.f);
             s.setRotation(90.f);
         },
         {97.f, 54.f},
         {103.f, 54.f},
         {103.f, 46.f},
         {97.f, 46.f}},
        {"trimmed: drawn where the pixels were in the untrimmed picture",
         "trimmed.png",
         [](Sprite& s) { s.setAnchorPoint(Vec2(0.f, 0.f)); },
         {2.f, 1.f},
         {2.f, 5.f},
         {8.f, 5.f},
         {8.f, 1.f}},
        {"trimmed and flipped in x: the trim mirrors too",
         "trimmed.png",
         [](Sprite& s) {
             // The picture is 8 wide and its 6 kept columns start at 2. Mirroring turns the left
             // margin into 8 - 2 - 6 = 0.
             s.setAnchorPoint(Vec2(0.f, 0.f));
             s.setFlipX(true);
         },
         {0.f, 1.f},
         {0.f, 5.f},
         {6.f, 5.f},
         {6.f, 1.f}},
        {"trimmed and flipped in y",
         "trimmed.png",
         [](Sprite& s) {
             // The 4 kept rows start 1 above the bottom of an 8 high picture, so the flipped
             // bottom margin is 8 - 1 - 4 = 3.
             s.setAnchorPoint(Vec2(0.f, 0.f));
             s.setFlipY(true);
         },
         {2.f, 3.f},
         {2.f, 7.f},
         {8.f, 7.f},
         {8.f, 3.f}},
        {"trimmed, centred on its untrimmed box",
         "trimmed.png",
         [](Sprite& s) { s.setPosition(10.f, 10.f); },
         {8.f, 7.f},
         {8.f, 11.f},
         {14.f, 11.f},
         {14.f, 7.f}},
        {"rotated in the atlas: upright size",
         "rotated.png",
         [](Sprite& s) {
             // The frame lies on its side in the atlas, taking 4 x 6 pixels there, but has to be
             // drawn 6 wide and 4 high.
             s.setAnchorPoint(Vec2(0.f, 0.f));
             s.setPosition(10.f, 20.f);
         },
         {10.f, 20.f},
         {10.f, 24.f},
         {16.f, 24.f},
         {16.f, 20.f}},
        {"rotated in the atlas and trimmed",
         "rotated_trimmed.png",
         [](Sprite& s) { s.setAnchorPoint(Vec2(0.f, 0.f)); },
         {2.f, 4.f},
         {2.f, 6.f},
         {6.f, 6.f},
         {6.f, 4.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::createWithSpriteFrameName(c.frame);
        ASSERT_NE(sprite, nullptr);
        c.setUp(*sprite);
        std::vector<Vec2> corners = drawnCorners(*sprite);
        // Stops here when drawnCorners returned an empty vector, because the lines below index
        // four entries.
        ASSERT_EQ(corners.size(), 4u);
        expectNear(corners[0], c.bottomLeft, "bottom left");
        expectNear(corners[1], c.topLeft, "top left");
        expectNear(corners[2], c.topRight, "top right");
        expectNear(corners[3], c.bottomRight, "bottom right");
    }
}

// Layout depends on the full picture: trimmed.png draws 6 x 4 pixels but still reports 8 x 8, so
// trimming an image does not shift its neighbours or its anchor.
TEST_F(SpriteTest, ContentSizeIsTheUntrimmedSize)
{
    const struct {
        const char* frame;
        Size size;
    } cases[] = {{"box.png", {8.f, 6.f}},
                 {"trimmed.png", {8.f, 8.f}},
                 {"rotated.png", {6.f, 4.f}},
                 {"rotated_trimmed.png", {6.f, 6.f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        Sprite* sprite = Sprite::createWithSpriteFrameName(c.frame);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), c.size);
        // A new sprite sits at the origin with a centred anchor, so its box starts at minus half
        // its size: (-4, -3) for box.png.
        EXPECT_EQ(sprite->boundingBox(),
                  Rect(-c.size.width / 2.f, -c.size.height / 2.f, c.size.width, c.size.height));
    }
}

// Samples the drawn quad at the centre of each pixel of the picture as shown and checks that
// it reads the atlas pixel that holds that pixel of the upright picture.
TEST_F(SpriteTest, EveryShownPixelReadsTheRightAtlasPixel)
{
    struct Case {
        const char* frame;
        int atlasX, atlasY; // where the frame's region starts in the 32 x 16 atlas
        // For a trimmed frame this is the kept part, so rotated_trimmed.png counts as 4 x 2 here
        // although its content size is 6 x 6.
        int width, height;  // the upright picture
        bool rotated;
        bool flipX, flipY;
    };
    const Case cases[] = {
        {"box.png", 0, 0, 8, 6, false, false, false},
        {"box.png", 0, 0, 8, 6, false, true, false},
        {"box.png", 0, 0, 8, 6, false, false, true},
        {"rotated.png", 16, 0, 6, 4, true, false, false},
        {"rotated.png", 16, 0, 6, 4, true, true, false},
        {"rotated.png", 16, 0, 6, 4, true, false, true},
        {"rotated.png", 16, 0, 6, 4, true, true, true},
        {"rotated_trimmed.png", 22, 0, 4, 2, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frame) + (c.flipX ? " flipX" : "") + (c.flipY ? " flipY" : ""));
        Sprite* sprite = Sprite::createWithSpriteFrameName(c.frame);
        ASSERT_NE(sprite, nullptr);
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        // The quad is read from the sprite without drawing it, so the flips must already have
        // reached the texture coordinates.
        const Quad& q = sprite->getQuad();
        // Texture coordinates are affine across the quad.
        Vec2 opposite = q.topLeft.texCoord + q.bottomRight.texCoord - q.bottomLeft.texCoord;
        // The sampling below uses three corners only, so the fourth is checked separately.
        expectNear(q.topRight.texCoord, opposite, "parallelogram");

        for (int row = 0; row < c.height; ++row) { // from the top of the shown picture
            for (int column = 0; column < c.width; ++column) {
                float fx = (column + 0.5f) / c.width;
                // Rows count down from the top while fy grows up from the bottom. Row 0 of 6 gives
                // 1 - 0.5 / 6, about 0.917.
                float fy = 1.f - (row + 0.5f) / c.height;
                Vec2 t = q.bottomLeft.texCoord + (q.bottomRight.texCoord - q.bottomLeft.texCoord) * fx +
                         (q.topLeft.texCoord - q.bottomLeft.texCoord) * fy;
                // Scales normalized coordinates by the atlas size. Sampling at pixel centres lands
                // half a texel away from the borders, so rounding cannot tip floor into the
                // neighbouring texel.
                int texelX = static_cast<int>(std::floor(t.x * 32.f));
                int texelY = static_cast<int>(std::floor(t.y * 16.f));

                // The upright picture's pixel shown here, and where the atlas keeps it: a
                // picture turned 90 degrees clockwise puts its row r in column (height-1-r).
                int px = c.flipX ? c.width - 1 - column : column;
                int py = c.flipY ? c.height - 1 - row : row;
                // For the top left pixel of rotated.png, px and py are 0, so it is expected at x =
                // 16 + (4 - 1 - 0) = 19 and y = 0, the top right of the stored region. With flipX
                // px is 5, which moves the expected y to 5.
                int expectedX = c.rotated ? c.atlasX + (c.height - 1 - py) : c.atlasX + px;
                int expectedY = c.rotated ? c.atlasY + px : c.atlasY + py;
                // A fatal check stops at the first wrong pixel instead of reporting up to 48 of
                // them for one case.
                ASSERT_EQ(texelX, expectedX) << "column " << column << " row " << row;
                ASSERT_EQ(texelY, expectedY) << "column " << column << " row " << row;
            }
        }
    }
}

// Neighbouring quads can share a draw call while their texture and blend stay the same, so the
// expected counts follow from how often the state changes along the ten sprites.
TEST_F(SpriteTest, SpritesOfOneAtlasDrawInOneCallAndInterleavedTexturesDoNot)
{
    Texture2D* other = plainTexture(true);
    const struct {
        const char* name;
        bool interleave;
        bool oneOpaque;
        std::size_t drawCalls;
    } cases[] = {
        {"one atlas in a batch node", false, false, 1},
        {"two textures taking turns", true, false, 10},
        {"one atlas, one sprite with another blend in the middle", false, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Node::create();
        // The batch node is created in each case, but with interleaving it stays empty and the
        // sprites go under the root.
        SpriteBatchNode* batch = SpriteBatchNode::create("sprites_atlas.png");
        ASSERT_NE(batch, nullptr);
        root->addChild(batch);
        for (int i = 0; i < 10; ++i) {
            // The condition groups as (interleave and odd), so interleaving gives the odd sprites
            // the other texture. Otherwise two frames of the same atlas alternate, which must not
            // split the batch.
            Sprite* sprite = c.interleave && i % 2
                                 ? Sprite::createWithTexture(other)
                                 : Sprite::createWithSpriteFrameName(i % 2 ? "box.png" : "rotated.png");
            ASSERT_NE(sprite, nullptr);
            sprite->setPosition(10.f * i, 5.f);
            // One differing blend in the middle cuts the run into sprites 0 to 4, sprite 5, and
            // sprites 6 to 9, hence three calls.
            if (c.oneOpaque && i == 5) sprite->setBlendFunc(BlendFunc::DISABLE);
            (c.interleave ? root : static_cast<Node*>(batch))->addChild(sprite);
        }
        drawAlone(*root);
        EXPECT_EQ(recorder().getLastFrameStats().drawCalls, c.drawCalls);
        EXPECT_EQ(recorder().getLastFrameStats().quads, 10u);
    }
}

TEST_F(SpriteTest, BatchNodeReportsASpriteOfAnotherTexture)
{
    SpriteBatchNode* batch = SpriteBatchNode::create("sprites_atlas.png");
    ASSERT_NE(batch, nullptr);
    batch->addChild(Sprite::createWithTexture(plainTexture(true)));
    EXPECT_TRUE(logs().contains("not the batch's texture"));
    EXPECT_EQ(batch->getChildrenCount(), 1u); // still drawn, only reported
    EXPECT_EQ(SpriteBatchNode::create("no_such_atlas.png"), nullptr);
}

// The sprite keeps its own full opacity, so the fading comes from the parent. With premultiplied
// alpha the colour is scaled too, 255 * 128 / 255 = 128, while straight alpha leaves red at 255
// and lowers only the alpha.
TEST_F(SpriteTest, VertexColoursCarryColourAndCascadedOpacity)
{
    const struct {
        const char* name;
        bool premultipliedTexture;
        std::uint8_t parentOpacity;
        Color3B color;
        Color4B expected;
        BlendFunc blend;
    } cases[] = {
        {"premultiplied, opaque", true, 255, Color3B(255, 0, 0), Color4B(255, 0, 0, 255),
         BlendFunc::ALPHA_PREMULTIPLIED},
        {"premultiplied, half faded by the parent", true, 128, Color3B(255, 0, 0), Color4B(128, 0, 0, 128),
         BlendFunc::ALPHA_PREMULTIPLIED},
        {"straight alpha, half faded by the parent", false, 128, Color3B(255, 0, 0), Color4B(255, 0, 0, 128),
         BlendFunc::ALPHA_NON_PREMULTIPLIED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NodeRGBA* parent = NodeRGBA::create();
        // Without cascading, the parent's opacity would not reach the sprite.
        parent->setCascadeOpacityEnabled(true);
        Sprite* sprite = Sprite::createWithTexture(plainTexture(c.premultipliedTexture));
        ASSERT_NE(sprite, nullptr);
        sprite->setColor(c.color);
        parent->addChild(sprite);
        // Set after the child was added, so the change has to travel down to an existing child.
        parent->setOpacity(c.parentOpacity);
        const auto& submissions = drawAlone(*parent);
        ASSERT_EQ(submissions.size(), 1u);
        EXPECT_EQ(submissions[0].state.blend, c.blend);
        for (const Vertex& v : submissions[0].vertices)
            EXPECT_EQ(v.color, c.expected);
    }
}

TEST_F(SpriteTest, ChangesAfterADrawReachTheNextDraw)
{
    Node* parent = Node::create();
    Sprite* sprite = Sprite::createWithSpriteFrameName("box.png");
    ASSERT_NE(sprite, nullptr);
    parent->addChild(sprite);
    // This first draw lets the sprite and the renderer settle, so the later checks would catch
    // vertices that were kept and not refreshed.
    drawAlone(*parent);

    sprite->setOpacity(51);
    parent->setPosition(100.f, 0.f);
    const auto& moved = drawAlone(*parent);
    ASSERT_EQ(moved.size(), 1u);
    // The sprite is white and premultiplied, so opacity 51 appears in each of the four channels.
    EXPECT_EQ(moved[0].vertices[1].color, Color4B(51, 51, 51, 51));
    expectNear(moved[0].vertices[1].position, Vec2(96.f, -3.f), "moved with its parent");

    sprite->setDisplayFrame(SpriteFrameCache::getInstance()->spriteFrameByName("trimmed.png"));
    const auto& reframed = drawAlone(*parent);
    ASSERT_EQ(reframed.size(), 1u);
    // The new picture is 8 x 8 around (100, 0), so it starts at (96, -4). The trim offset (2, 1)
    // then gives (98, -3).
    expectNear(reframed[0].vertices[1].position, Vec2(98.f, -3.f), "trimmed frame's bottom left");
    EXPECT_EQ(reframed[0].vertices[1].color, Color4B(51, 51, 51, 51));
}

// displayFrame has to carry enough to rebuild the picture, so a frame that is both rotated and
// trimmed is used, where a lost field would show.
TEST_F(SpriteTest, DisplayFrameDescribesWhatIsShown)
{
    SpriteFrame* trimmed = SpriteFrameCache::getInstance()->spriteFrameByName("rotated_trimmed.png");
    Sprite* sprite = Sprite::createWithSpriteFrame(trimmed);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isFrameDisplayed(trimmed));

    SpriteFrame* shown = sprite->displayFrame();
    ASSERT_NE(shown, nullptr);
    // A count of 1 also shows that this is a new object and not the cached frame.
    EXPECT_EQ(shown->getReferenceCount(), 1u); // autoreleased, nobody else holds it
    EXPECT_EQ(shown->getTexture(), trimmed->getTexture());
    EXPECT_EQ(shown->getRect(), trimmed->getRect());
    EXPECT_TRUE(shown->isRotated());
    EXPECT_EQ(shown->getOffset(), trimmed->getOffset());
    EXPECT_EQ(shown->getOriginalSize(), trimmed->getOriginalSize());

    // Switching away and back through the described frame restores the same quad.
    Quad before = sprite->getQuad();
    sprite->setDisplayFrame(SpriteFrameCache::getInstance()->spriteFrameByName("box.png"));
    EXPECT_FALSE(sprite->isFrameDisplayed(trimmed));
    sprite->setDisplayFrame(shown);
    EXPECT_TRUE(sprite->isFrameDisplayed(trimmed));
    Quad after = sprite->getQuad();
    expectNear(after.bottomLeft.position, before.bottomLeft.position, "position");
    expectNear(after.topRight.texCoord, before.topRight.texCoord, "texture coordinate");
    // The size must come back with the frame, since box.png had changed it to 8 x 6.
    EXPECT_EQ(sprite->getContentSize(), Size(6.f, 6.f));
}

// Covers both what the renderer receives and when a blend chosen by the caller survives a change
// of picture.
TEST_F(SpriteTest, DrawStateCarriesTextureBlendAndProgram)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName("box.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getBlendFunc(),
              BlendFunc::ALPHA_PREMULTIPLIED); // atlas PNGs are premultiplied on upload
    sprite->setBlendFunc(BlendFunc::DISABLE);
    ShaderProgram* program = ShaderProgram::createWithSources("void main() {}", "void main() {}");
    ASSERT_NE(program, nullptr);
    sprite->setShaderProgram(program);
    const auto& submissions = drawAlone(*sprite);
    ASSERT_EQ(submissions.size(), 1u);
    EXPECT_EQ(submissions[0].state.texture, sprite->getTexture());
    EXPECT_EQ(submissions[0].state.blend, BlendFunc::DISABLE);
    EXPECT_EQ(submissions[0].state.program, program);
    // A frame of the same atlas keeps the chosen blend; a new texture resets it.
    sprite->setDisplayFrame(SpriteFrameCache::getInstance()->spriteFrameByName("trimmed.png"));
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::DISABLE);
    // The new blend follows the texture's premultiplied flag, here false, and the earlier DISABLE
    // is dropped.
    sprite->setTexture(plainTexture(false));
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

// The factories report failure with null, so callers must test the result. The log has to name the
// picture, as the null itself does not tell which one failed.
TEST_F(SpriteTest, MissingOrBrokenPicturesGiveNullAndALogLine)
{
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);
    EXPECT_TRUE(logs().contains("'nope.png' not found"));
    EXPECT_EQ(Sprite::create("no_such_file.png"), nullptr);
    EXPECT_TRUE(logs().contains("no_such_file.png"));
    EXPECT_EQ(Sprite::create("corrupt.png"), nullptr);
    EXPECT_TRUE(logs().contains("corrupt.png"));
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
}

TEST_F(SpriteTest, UntexturedSpriteDrawsItsColourAndEmptyOneDrawsNothing)
{
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(drawAlone(*empty).empty());

    // The rectangle alone gives the sprite a size of 10 x 4, and that is enough for it to be drawn
    // without a texture.
    empty->setTextureRect(Rect(0.f, 0.f, 10.f, 4.f));
    empty->setColor(Color3B(0, 255, 0));
    empty->setOpacity(100);
    const auto& submissions = drawAlone(*empty);
    ASSERT_EQ(submissions.size(), 1u);
    EXPECT_EQ(submissions[0].state.texture, nullptr);
    EXPECT_EQ(submissions[0].state.blend, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // With straight alpha the green stays at 255 and the opacity goes into the alpha alone.
    EXPECT_EQ(submissions[0].vertices[0].color, Color4B(0, 255, 0, 100));
}

} // namespace
