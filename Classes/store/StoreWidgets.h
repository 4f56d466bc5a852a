#pragma once

#include "Classes/store/StoreItem.h"

#include <string>
#include <vector>

namespace engine {
class LabelBMFont;
class Node;
class Sprite;
class SpriteBatchNode;
} // namespace engine

class MenuScrollView;

// The pieces the two store screens are drawn with, in their logical space. Missing
// pictures or fonts (logged) give empty nodes, so a screen always builds.
namespace StoreWidgets {

// Where a row's parts go, from the row's left edge in its column.
struct RowLayout {
    float holderWidth = 0.f;  // width of the icon's holder
    float holderBottom = 0.f; // below the centre line
    float textX = 0.f;        // left edge of the title, description and upgrade bar
    float buttonX = 0.f;      // centre of the buy button
    float buttonRightX = 0.f; // right edge of the buy button
    float rowRightX = 0.f;    // right edge of the row's background
};

// "TexturesCommon", "TexturesItems" and "TexturesStore" (frames and textures); the batch of
// the store's own atlas, for pictures drawn from it (null when its texture is missing).
engine::SpriteBatchNode* loadAtlases();
// A batch of "TexturesItems" (null when missing).
engine::SpriteBatchNode* itemsBatch();

engine::Sprite* sprite(const std::string& frameName);
engine::LabelBMFont* label(const std::string& text, const std::string& font, float scale);
// Scales `node` so that its content fills width x height.
void scaleTo(engine::Node* node, float width, float height);
// Scales `node` evenly to the smallest size that covers width x height.
void scaleToCover(engine::Node* node, float width, float height);

// The height of one row ("item_bg.png").
float rowHeight();
// The width of a row with its margins.
float columnWidth();
// A column as wide as a row and its margins, centred in the list's content.
engine::Node* centredColumn(MenuScrollView* list, float logicalWidth);
// The row background, the icon in its holder (wobbling unless the good is still), the title
// and the description, for `item` shown as row `row` with its centre line at `y`.
RowLayout addRowBase(engine::Node* column, const StoreItem& item, int row, float y);
// The bar of ten level segments of an upgrade row; the segments, left to right.
std::vector<engine::Sprite*> addUpgradeBar(engine::Node* column, const RowLayout& layout, float y);
void showUpgradeLevel(const std::vector<engine::Sprite*>& segments, int level);
// The arrow that marks the good the screen was opened for, moving at the row's right end.
void addPurchaseArrow(engine::Node* column, const RowLayout& layout, float y);

// The coin balance in its holder, right-aligned 40 from the right edge and 11 below the top;
// `label` receives the number's label.
engine::Node* coinsBalanceDisplay(const std::string& balance, float logicalWidth, float logicalHeight,
                                  engine::LabelBMFont** label);
// The height of the middle of the balance display (the coin button sits there).
float balanceCentreY(float logicalHeight);

} // namespace StoreWidgets
