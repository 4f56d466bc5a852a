/*
 * Checks how a nine-slice sprite cuts its picture into quads and stretches them to a wanted size.
 * The tests build panels from frames of one 32 x 16 atlas, resize them, and compare slices with
 * hand-computed cells that pair a rectangle in the node with the texels it shows. Node y runs up
 * and atlas y runs down, so rows swap order between the two. The last test draws a whole panel to
 * check batching, colour and anchoring.
 */
#include "engine/scene/Scale9Sprite.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/engine/scene/SceneDrawRecorder.h"

#include <vector>

using namespace engine;

namespace {

class Scale9SpriteTest : public engine::testing::SceneDrawTest {
protected:
    // The base set-up goes first because it installs the search path by which the bare atlas name
    // is found.
    void SetUp() override
    {
        SceneDrawTest::SetUp();
        mAtlas = TextureCache::getInstance()->addImage("sprites_atlas.png"); // 32 x 16
        ASSERT_NE(mAtlas, nullptr);
    }
    // Borrowed from the texture cache, which the base tear-down destroys.
    Texture2D* mAtlas = nullptr;
};

struct Cell {
    Rect drawn;  // in the node
    Rect texels; // in the atlas, y down
};

// Finds the quad drawn over `drawn` and checks where it reads the atlas.
void expectCell(const Scale9Sprite& sprite, const Cell& cell)
{
    // Slices are looked up by their bottom left corner, so a test depends neither on the order of
    // the quads nor on empty ones being left out. The corner is compared exactly, while the far
    // corner and the texels allow for rounding.
    for (std::size_t i = 0; i < sprite.getQuadCount(); ++i) {
        const Quad& q = sprite.getQuads()[i];
        if (q.bottomLeft.position != cell.drawn.origin) continue;
        EXPECT_FLOAT_EQ(q.topRight.position.x, cell.drawn.getMaxX());
        EXPECT_FLOAT_EQ(q.topRight.position.y, cell.drawn.getMaxY());
        // Bottom left of the cell is the texel rectangle's lower (larger y) left corner.
        EXPECT_FLOAT_EQ(q.bottomLeft.texCoord.x * 32.f, cell.texels.getMinX());
        EXPECT_FLOAT_EQ(q.bottomLeft.texCoord.y * 16.f, cell.texels.getMaxY());
        EXPECT_FLOAT_EQ(q.topRight.texCoord.x * 32.f, cell.texels.getMaxX());
        EXPECT_FLOAT_EQ(q.topRight.texCoord.y * 16.f, cell.texels.getMinY());
        return;
    }
    // Reached when no quad starts at the expected corner, so that a missing slice fails the test
    // instead of passing unchecked.
    ADD_FAILURE() << "no slice drawn at (" << cell.drawn.origin.x << ", " << cell.drawn.origin.y << ")";
}

TEST_F(Scale9SpriteTest, StretchesEdgesAndCentreAndKeepsCornersAtAPreferredSize)
{
    // A 12 x 12 picture at (0, 4) of the atlas; borders: left 2, top 3, right 4, bottom 4.
    SpriteFrame* frame = SpriteFrame::createWithTexture(mAtlas, Rect(0.f, 4.f, 12.f, 12.f));
    // The insets describe the stretchable centre, with y measured from the top of the picture.
    // What is left on the far sides is 12 - 2 - 6 = 4 on the right and 12 - 3 - 5 = 4 at the
    // bottom.
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(frame, Rect(2.f, 3.f, 6.f, 5.f));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(12.f, 12.f));
    panel->setPreferredSize(Size(40.f, 30.f));
    EXPECT_EQ(panel->getContentSize(), Size(40.f, 30.f));
    ASSERT_EQ(panel->getQuadCount(), 9u);

    // Borders keep their size and the centre takes up the rest: the right column starts at 40 - 4
    // = 36 and the top row at 30 - 3 = 27.
    const float drawnX[] = {0.f, 2.f, 36.f, 40.f};
    const float drawnY[] = {0.f, 4.f, 27.f, 30.f}; // up from the bottom
    const float atlasX[] = {0.f, 2.f, 8.f, 12.f};
    const float atlasY[] = {16.f, 12.f, 7.f, 4.f}; // the same rows in the atlas, y down
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            SCOPED_TRACE(::testing::Message() << "row " << row << " column " << column);
            // atlasY falls as the row rises, so entry row + 1 is the upper edge of the texels. The
            // centre, row 1 and column 1, is drawn at (2, 4) with size 34 x 23 and reads 6 x 5
            // texels from (2, 7).
            expectCell(*panel, {Rect(drawnX[column], drawnY[row], drawnX[column + 1] - drawnX[column],
                                     drawnY[row + 1] - drawnY[row]),
                                Rect(atlasX[column], atlasY[row + 1], atlasX[column + 1] - atlasX[column],
                                     atlasY[row] - atlasY[row + 1])});
        }
    }
}

TEST_F(Scale9SpriteTest, TooSmallASizeShrinksTheBordersAndDropsTheCentre)
{
    SpriteFrame* frame = SpriteFrame::createWithTexture(mAtlas, Rect(0.f, 4.f, 12.f, 12.f));
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(frame, Rect(2.f, 3.f, 6.f, 5.f));
    ASSERT_NE(panel, nullptr);
    // The borders need 6 x 7 but get 3 x 3.5, so both axes shrink by half: columns of 1 and 2,
    // rows of 2 and 1.5. Nothing is left for the middle row and column, and four corners remain.
    panel->setContentSize(Size(3.f, 3.5f)); // borders 2 + 4 across, 4 + 3 up
    ASSERT_EQ(panel->getQuadCount(), 4u);
    float area = 0.f;
    for (std::size_t i = 0; i < panel->getQuadCount(); ++i) {
        const Quad& q = panel->getQuads()[i];
        area += (q.topRight.position.x - q.bottomLeft.position.x) *
                (q.topRight.position.y - q.bottomLeft.position.y);
    }
    // The corners must fill the panel; the area would differ if they left a gap or stuck out.
    EXPECT_FLOAT_EQ(area, 3.f * 3.5f);
    // A shrunken corner still shows its full 2 x 4 texels, squeezed into 1 x 2.
    expectCell(*panel, {Rect(0.f, 0.f, 1.f, 2.f), Rect(0.f, 12.f, 2.f, 4.f)});

    // Negative and zero sizes give no quads, rather than mirrored or empty ones.
    panel->setContentSize(Size(-5.f, 0.f));
    EXPECT_EQ(panel->getQuadCount(), 0u);
    EXPECT_TRUE(drawAlone(*panel).empty());
}

TEST_F(Scale9SpriteTest, DefaultInsetsAreTheMiddleThird)
{
    SpriteFrame* frame = SpriteFrame::createWithTexture(mAtlas, Rect(0.f, 4.f, 12.f, 12.f));
    // With no insets given, the 12 x 12 picture is cut at 4 and 8 both ways. At 24 x 20 the centre
    // becomes 24 - 8 = 16 wide and 20 - 8 = 12 high.
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(panel, nullptr);
    panel->setPreferredSize(Size(24.f, 20.f));
    expectCell(*panel, {Rect(0.f, 0.f, 4.f, 4.f), Rect(0.f, 12.f, 4.f, 4.f)});
    expectCell(*panel, {Rect(4.f, 4.f, 16.f, 12.f), Rect(4.f, 8.f, 4.f, 4.f)});
    expectCell(*panel, {Rect(20.f, 16.f, 4.f, 4.f), Rect(8.f, 4.f, 4.f, 4.f)});
}

TEST_F(Scale9SpriteTest, TrimmedFramesAreSlicedInTheirUntrimmedBox)
{
    // A 12 x 12 picture trimmed to 8 x 8 (x 2..10, y up 1..9), kept at (16, 0) of the atlas.
    SpriteFrame* frame = SpriteFrame::createWithTexture(mAtlas, Rect(16.f, 0.f, 8.f, 8.f), false,
                                                        Vec2(0.f, -1.f), Size(12.f, 12.f));
    // The insets refer to the 12 x 12 box, cutting it at 3 and 9. The kept pixels end at y = 9,
    // exactly where the top row begins.
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(frame, Rect(3.f, 3.f, 6.f, 6.f));
    ASSERT_NE(panel, nullptr);
    panel->setPreferredSize(Size(30.f, 30.f));
    // The top row of the untrimmed picture is transparent, trimmed away: no slice there.
    ASSERT_EQ(panel->getQuadCount(), 6u);
    // The picture covers x 2..3 and y 1..3 of this corner, so the slice is smaller than the 3 x 3
    // border. Its texels are the lowest two rows of the 8 x 8 area, 6..8 counted downwards.
    expectCell(*panel, {Rect(2.f, 1.f, 1.f, 2.f), Rect(16.f, 6.f, 1.f, 2.f)});
    // The centre grows from 6 to 30 - 3 - 3 = 24 both ways.
    expectCell(*panel, {Rect(3.f, 3.f, 24.f, 24.f), Rect(17.f, 0.f, 6.f, 6.f)});
    // The right border starts at 27, but just one column of it, x 9..10 of the box, has pixels.
    expectCell(*panel, {Rect(27.f, 1.f, 1.f, 2.f), Rect(23.f, 6.f, 1.f, 2.f)});
}

TEST_F(Scale9SpriteTest, DrawsEverySliceInOneSubmissionWithItsColour)
{
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sprites_atlas.plist"));
    Scale9Sprite* box = Scale9Sprite::createWithSpriteFrameName("box.png", Rect(2.f, 2.f, 4.f, 2.f));
    ASSERT_NE(box, nullptr);
    box->setPreferredSize(Size(300.f, 100.f));
    box->setColor(Color3B(255, 0, 0));
    box->setOpacity(128);
    const auto& submissions = drawAlone(*box);
    ASSERT_EQ(submissions.size(), 1u);
    // Nine slices of four vertices each go out in one draw call.
    EXPECT_EQ(submissions[0].vertices.size(), 9u * 4u);
    EXPECT_EQ(submissions[0].state.texture, mAtlas);
    for (const Vertex& v : submissions[0].vertices)
        EXPECT_EQ(v.color, Color4B(128, 0, 0, 128));
    // Anchored at its centre.
    EXPECT_EQ(submissions[0].vertices[1].position, Vec2(-150.f, -50.f));

    // An unknown frame name and an unreadable file both give null, so callers have to check the
    // result.
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("missing_box.png"), nullptr);
    EXPECT_TRUE(logs().contains("'missing_box.png' not found"));
    EXPECT_EQ(Scale9Sprite::create("no_such_file.png"), nullptr);
}

} // namespace
