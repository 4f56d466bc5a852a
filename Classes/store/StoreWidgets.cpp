/*
 * Builds the nodes the store screens are made of: list rows, upgrade bars and the coin balance.
 * loadAtlases() has to run first, because the other functions look up their pictures by frame name
 * in the shared cache. A missing picture or font is logged and replaced by an empty node, so
 * callers can measure and place the result without a check; the two batch functions can return
 * null. addRowBase() works out a row's positions and returns them as a RowLayout, which
 * addUpgradeBar() and addPurchaseArrow() take to line up with that row.
 */
#include "Classes/store/StoreWidgets.h"

#include "Classes/kit/MenuScrollView.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>

using engine::Vec2;

namespace StoreWidgets {

namespace {

constexpr float kTitleScale = 20.f / 37.f;
constexpr float kBalanceScale = 20.f / 37.f;
// Space on both sides of the row background; columnWidth() and addRowBase() must use the same
// value for rows to sit centred in their column.
constexpr float kRowMargin = 10.f;
constexpr float kHolderX = 24.f;
constexpr float kTextGap = 30.f;
constexpr float kButtonInset = 12.f;
constexpr int kUpgradeSegments = StoreItem::kMaxUpgradeLevel;

engine::SpriteBatchNode* batchOf(const std::string& texture)
{
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(texture);
    if (!batch) engine::logWarning("Store: atlas %s is missing; its pictures are left out", texture.c_str());
    return batch;
}

engine::Sprite* placed(engine::Node* parent, const std::string& frame, const Vec2& position)
{
    engine::Sprite* picture = sprite(frame);
    picture->setPosition(position);
    parent->addChild(picture);
    return picture;
}

void wobble(engine::Node* icon, int row)
{
    icon->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(2.f * static_cast<float>(row)),
                                 engine::RotateBy::create(0.3f, 20.f), engine::RotateBy::create(0.3f, -40.f),
                                 engine::RotateBy::create(0.3f, 20.f), engine::DelayTime::create(1.f))));
}

} // namespace

engine::SpriteBatchNode* loadAtlases()
{
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* atlas : {"TexturesCommon", "TexturesItems", "TexturesStore"}) {
        // A missing atlas does not stop the others from loading; its pictures turn into empty
        // sprites in sprite().
        if (!frames->addSpriteFramesWithFile(std::string(atlas) + ".plist"))
            engine::logWarning("Store: the frames of %s are missing", atlas);
    }
    return batchOf("TexturesStore.pvr.ccz");
}

engine::SpriteBatchNode* itemsBatch()
{
    return batchOf("TexturesItems.pvr.ccz");
}

engine::Sprite* sprite(const std::string& frameName)
{
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frameName)) return picture;
    engine::logWarning("Store: picture %s is missing", frameName.c_str());
    return engine::Sprite::create();
}

engine::LabelBMFont* label(const std::string& text, const std::string& font, float scale)
{
    engine::LabelBMFont* made = engine::LabelBMFont::create(text, font);
    if (!made) {
        engine::logWarning("Store: font %s is missing", font.c_str());
        // Autoreleased like a label from create(), so callers treat both the same: add it to a
        // parent or retain it.
        made = new engine::LabelBMFont(); // draws nothing, takes any text
        made->autorelease();
    }
    made->setScale(scale);
    return made;
}

// Stretches each axis on its own, which may distort the picture: a 100 by 50 node asked for 300 by
// 100 gets the scales 3 and 2. An axis of size zero keeps its scale, which avoids a division by
// zero.
void scaleTo(engine::Node* node, float width, float height)
{
    const engine::Size size = node->getContentSize();
    if (size.width > 0.f) node->setScaleX(width / size.width);
    if (size.height > 0.f) node->setScaleY(height / size.height);
}

// Takes the larger ratio for both axes, so the proportions stay and no gap is left. A 100 by 50
// node covering 300 by 100 gets scale 3 and becomes 300 by 150, running over in height.
void scaleToCover(engine::Node* node, float width, float height)
{
    const engine::Size size = node->getContentSize();
    if (size.width > 0.f && size.height > 0.f)
        node->setScale(std::max(width / size.width, height / size.height));
}

float rowHeight()
{
    engine::Sprite* background = sprite("item_bg.png");
    const float height = background->getContentSize().height;
    // The fallback keeps rows apart when the background picture is missing; with a height of zero
    // they would all lie on one line.
    return height > 0.f ? height : 100.f;
}

float columnWidth()
{
    return sprite("item_bg.png")->getContentSize().width + 2.f * kRowMargin;
}

engine::Node* centredColumn(MenuScrollView* list, float logicalWidth)
{
    engine::Node* column = engine::Node::create();
    // The column is as high as the scroll content and starts at its bottom, so a y in the column
    // is the same y in the list.
    column->setContentSize(engine::Size(columnWidth(), list->getScrollContentSize().height));
    // Half of the spare width goes to the left: a column of 420 in a width of 500 starts at 40.
    column->setPosition(Vec2((logicalWidth - column->getContentSize().width) / 2.f, 0.f));
    list->addChild(column);
    return column;
}

// Places the parts both kinds of row share and records the x positions in the column's
// coordinates. With a background 400 wide, the row ends at 410; a holder 60 wide has its centre at
// 54, and the text starts at 114.
RowLayout addRowBase(engine::Node* column, const StoreItem& item, int row, float y)
{
    RowLayout layout;
    engine::Sprite* background = sprite("item_bg.png");
    const float rowWidth = background->getContentSize().width;
    background->setPosition(Vec2(kRowMargin + rowWidth / 2.f, y));
    column->addChild(background);
    layout.rowRightX = kRowMargin + rowWidth;

    engine::Sprite* holder = sprite("powerup_holder.png");
    const engine::Size holderSize = holder->getContentSize();
    const float holderX = kHolderX + holderSize.width / 2.f;
    holder->setPosition(Vec2(holderX, y));
    column->addChild(holder);
    engine::Sprite* icon = placed(column, item.mFrameName, Vec2(holderX, y));
    if (!item.mStill) wobble(icon, row);
    layout.holderWidth = holderSize.width;
    // A distance below the row's centre line, not a coordinate: users subtract it from y.
    layout.holderBottom = holderSize.height / 2.f;
    layout.textX = kHolderX + holderSize.width + kTextGap;

    // Measured but not added to the column; callers put their own button at buttonX. With
    // rowRightX at 410 and a picture 80 wide, the button's right edge is 398 and its centre 358.
    engine::Sprite* button = sprite("buy.png");
    layout.buttonRightX = layout.rowRightX - kButtonInset;
    layout.buttonX = layout.buttonRightX - button->getContentSize().width / 2.f;

    engine::LabelBMFont* title = label(item.mTitle, "font.fnt", kTitleScale);
    title->setAnchorPoint(Vec2(0.f, 0.5f));
    title->setPosition(Vec2(layout.textX, y + 30.f));
    column->addChild(title);
    engine::LabelBMFont* description = label(item.mDescription, "font_white_description.fnt", 1.f);
    // Anchored at its top left corner, so further lines of text extend downwards and leave the
    // title above untouched.
    description->setAnchorPoint(Vec2(0.f, 1.f));
    description->setPosition(Vec2(layout.textX, y + 12.f));
    column->addChild(description);
    return layout;
}

std::vector<engine::Sprite*> addUpgradeBar(engine::Node* column, const RowLayout& layout, float y)
{
    engine::Sprite* bar = sprite("upgrade_progress_flach.png");
    bar->setAnchorPoint(Vec2(0.f, 0.f));
    // The bar's lower edge lines up with the lower edge of the icon holder.
    bar->setPosition(Vec2(layout.textX, y - layout.holderBottom));
    column->addChild(bar);
    std::vector<engine::Sprite*> segments;
    const float barHeight = bar->getContentSize().height;
    for (int i = 0; i < kUpgradeSegments; ++i) {
        engine::Sprite* segment = sprite("upgrade_progress_disabled.png");
        const float width = segment->getContentSize().width;
        segment->setAnchorPoint(Vec2(0.f, 0.5f));
        // Relative to the bar, which is the segments' parent. Segments 20 wide start at 15, 40, 65
        // and so on.
        segment->setPosition(Vec2(15.f + static_cast<float>(i) * (width + 5.f), barHeight / 2.f));
        bar->addChild(segment);
        segments.push_back(segment);
    }
    return segments;
}

// Lights the segments whose index is below the level: level 2 lights 0 and 1. Level 0 or less
// lights none, and a level beyond the last segment lights them all. If a frame is missing, the
// segments that need it keep their present picture.
void showUpgradeLevel(const std::vector<engine::Sprite*>& segments, int level)
{
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* lit = frames->spriteFrameByName("upgrade_progress_enabled.png");
    engine::SpriteFrame* unlit = frames->spriteFrameByName("upgrade_progress_disabled.png");
    for (std::size_t i = 0; i < segments.size(); ++i) {
        engine::SpriteFrame* frame = static_cast<int>(i) < level ? lit : unlit;
        if (frame) segments[i]->setDisplayFrame(frame);
    }
}

void addPurchaseArrow(engine::Node* column, const RowLayout& layout, float y)
{
    engine::Sprite* arrow = placed(column, "arrow_purchase.png", Vec2(layout.rowRightX, y));
    arrow->setScale(0.7f);
    // The two moves cancel out, so the arrow returns to the row's right edge after every round.
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.3f, Vec2(30.f, 0.f)), engine::MoveBy::create(0.3f, Vec2(-30.f, 0.f)))));
}

engine::Node* coinsBalanceDisplay(const std::string& balance, float logicalWidth, float logicalHeight,
                                  engine::LabelBMFont** labelOut)
{
    engine::LabelBMFont* number = label(balance, "font.fnt", kBalanceScale);
    // The content size does not include the label's own scale, so the scale is applied here to get
    // the width on screen.
    const float numberWidth = number->getContentSize().width * kBalanceScale;
    engine::Sprite* patchFrame = sprite("coins_holder_9_patch.png");
    const engine::Size frameSize = patchFrame->getContentSize();
    // Leaves a border of 5 on each side unstretched, so that widening the holder for a long number
    // does not distort its corners.
    const engine::Rect insets(5.f, 5.f, frameSize.width - 10.f, frameSize.height - 10.f);
    engine::Node* holder =
        engine::Scale9Sprite::createWithSpriteFrameName("coins_holder_9_patch.png", insets);
    if (!holder) holder = engine::Node::create();
    const engine::Size size(numberWidth + 82.f, frameSize.height > 0.f ? frameSize.height : 44.f);
    holder->setContentSize(size);
    // Pinned by its top right corner, so a wider holder reaches further left and keeps its
    // distance from the screen edge.
    holder->setAnchorPoint(Vec2(1.f, 1.f));
    holder->setPosition(Vec2(logicalWidth - 40.f, logicalHeight - 11.f));

    engine::Sprite* coin = placed(holder, "large_coin.png", Vec2(0.f, size.height / 2.f));
    const float coinWidth = coin->getContentSize().width;
    // The x can be set only now that the coin's width is known. A coin 34 wide is centred at 22,
    // and the number starts at 43.
    coin->setPositionX(5.f + coinWidth / 2.f);
    number->setAnchorPoint(Vec2(0.f, 0.5f));
    number->setPosition(Vec2(5.f + coinWidth + 4.f, size.height / 2.f));
    holder->addChild(number);
    // The label belongs to the holder; the pointer is good for as long as the holder keeps it.
    if (labelOut) *labelOut = number;
    return holder;
}

// Repeats the offset of 11 and the fallback height of 44 from coinsBalanceDisplay(), so both must
// change together. For a height of 480 and a holder 44 high the centre is at 447.
float balanceCentreY(float logicalHeight)
{
    const float height = sprite("coins_holder_9_patch.png")->getContentSize().height;
    return logicalHeight - 11.f - (height > 0.f ? height : 44.f) / 2.f;
}

} // namespace StoreWidgets
