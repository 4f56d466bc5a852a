#pragma once

#include "Classes/store/StoreItem.h"
#include "Classes/store/StoreWidgets.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TransitionSlideIn.h"

#include <vector>

namespace engine {
class LabelBMFont;
class Node;
class Scene;
class Sprite;
class SpriteBatchNode;
} // namespace engine

class MenuScrollView;
class ScrollLayerButton;

// The coin store: coins earned in runs buy single-use power-ups and upgrade levels. Fourteen
// goods in two sections ("Single Use", "Upgrades") in a scrolling list, the coin balance, and
// a coin button that leads to the coin-pack shop. It is laid out in a 480-high logical space
// as wide as the window's shape allows (at least a row wide: narrower windows get a taller
// space). Opened from a run (which hands over its own scene to
// return to), from the main menu and from the coin-pack shop; it is the base of that shop,
// which reuses its background, clouds, balance display and navigation.
class StoreScene : public engine::Layer {
public:
    static constexpr float kLogicalHeight = 480.f;
    static constexpr float kTransitionDuration = 0.25f;
    static constexpr int kDialogZOrder = 100;

    // A new scene holding a store that marks and scrolls to `highlighted` (eItemNone: none).
    static engine::Scene* scene(VirtualGoodItem highlighted);
    // The same, handed `callingScene` (may be null) to go back to: what a run pushes over
    // its own scene.
    static engine::Scene* scene(VirtualGoodItem highlighted, engine::Scene* callingScene);
    static StoreScene* create(VirtualGoodItem highlighted);

    ~StoreScene() override;

    // ---- own virtual operations
    // The scene to return to (retained while held); a null scene is ignored.
    virtual void setCallingScene(engine::Scene* scene);
    // A buy button of a row (its tag is the row).
    virtual void menuChooseCallback(engine::Ref* sender);
    // The four drifting clouds, into `batch`.
    virtual void addClouds(engine::SpriteBatchNode* batch);
    // Fills mItems with the goods of this screen, in list order.
    virtual void initItems();

    virtual bool init();
    void keyBackClicked() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void updateCoinsBalanceInUi();
    void updateItemOwnedCount(int row);

    void menuBackCallback(engine::Ref* sender);
    void menuCoinsCallback(engine::Ref* sender);
    void menuNeedCoinsCallback(engine::Ref* sender);

    engine::Scene* getCallingScene() const { return mCallingScene; }
    VirtualGoodItem getHighlightedItem() const { return mHighlightedItem; }
    float getLogicalWidth() const { return mLogicalWidth; }
    float getLogicalHeight() const { return mLogicalHeight; }
    const std::vector<StoreItem>& getItems() const { return mItems; }
    MenuScrollView* getScrollView() const { return mScrollView; }
    ScrollLayerButton* getBuyButton(int row) const;
    engine::LabelBMFont* getCoinsBalanceLabel() const { return mCoinsBalanceLabel; }

protected:
    explicit StoreScene(VirtualGoodItem highlighted);

    // `layer` autoreleased once its init succeeded; null (and the layer deleted) otherwise.
    template <class T> static T* initialised(T* layer)
    {
        if (layer->init()) {
            layer->autorelease();
            return layer;
        }
        delete layer;
        return nullptr;
    }
    // A new scene holding `layer` (none: an empty scene), handed `callingScene`.
    static engine::Scene* sceneWith(StoreScene* layer, engine::Scene* callingScene);

    // ---- pieces of the set-up both store screens share
    // Scale to the logical space, the atlases, the background with its clouds and
    // the top bar with `logoFrame` in it (`logoFromTop`: its top that far below the bar's top;
    // a negative value centres it). Answers the logo.
    engine::Sprite* setUpScreen(const char* logoFrame, float logoFromTop);
    // The back button alone, or with the coin button, in one menu.
    void addTopButtons(bool withCoinsButton);
    // The shade along the bottom edge.
    void addBottomShade();
    float getTopBarHeight() const { return mTopBarHeight; }
    // A list below the top bar; the old one, if any, is removed first.
    MenuScrollView* createScrollView(float contentHeight);
    // The dialog currently shown is dismissed with its animation; false when none was.
    static bool dismissOpenDialog();
    // Plays the menu click.
    static void playSelectSound();
    // Shows `scene` through a slide-in transition from `edge`.
    static void showScene(engine::Scene* scene, engine::TransitionSlideIn::Edge edge);
    void releaseCallingScene();
    // The stored music setting, and the store's music unless some music plays already.
    static void playStoreMusic();
    // Stops the music when this screen is to (mStopMusicOnExit).
    void stopMusicIfAsked();
    // The back key and the back button.
    virtual void goBack();

    VirtualGoodItem mHighlightedItem;
    engine::Scene* mCallingScene = nullptr; // retained
    bool mStopMusicOnExit = true;
    float mLogicalWidth = 0.f;
    float mLogicalHeight = kLogicalHeight;
    std::vector<StoreItem> mItems;
    MenuScrollView* mScrollView = nullptr;
    engine::Node* mBottomShade = nullptr;

private:
    struct RowNodes {
        ScrollLayerButton* buyButton = nullptr;
        engine::LabelBMFont* priceLabel = nullptr;
        engine::Sprite* coinIcon = nullptr;
        engine::LabelBMFont* countLabel = nullptr; // single use
        std::vector<engine::Sprite*> segments;     // upgrades
        float priceRightX = 0.f;
    };

    void addRows();
    // Builds row `row` with its centre line at `y` of `column`.
    StoreWidgets::RowLayout addRow(engine::Node* column, int row, float y);
    void addSectionHeader(engine::Node* column, const char* title, float y);
    void showNeedMoreCoinsDialog(const StoreItem& item);
    void openCoinPackShop(VirtualGoodItem returnItem);

    std::vector<RowNodes> mRows;
    engine::Node* mCoinsBalanceDisplay = nullptr;
    engine::LabelBMFont* mCoinsBalanceLabel = nullptr;
    float mTopBarHeight = 0.f;
};
