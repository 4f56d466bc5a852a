#pragma once

#include "Classes/progress/StoreCallback.h"
#include "Classes/store/StoreScene.h"

namespace engine {
class LabelTTF;
}

// The coin-pack shop: coin packs bought through the platform's billing, at the prices the
// billing reports, and five free-coins offers (500 coins each, once) that open the activity's
// links. Its rows appear once the billing store has loaded. It listens to the billing while it
// is on screen; the billing's answers arrive on the main thread. Back leads to the coin store,
// at the good the shop was opened for.
class StoreScenePacks : public StoreScene, public StoreCallback {
public:
    // Seconds of the free-coins hand-over: the link opens after the first, the loading dialog
    // closes after the second and the list is rebuilt after the third.
    static constexpr float kOfferLinkDelay = 2.5f;
    static constexpr float kOfferDialogDelay = 1.5f;
    static constexpr float kOfferRebuildDelay = 0.2f;

    // `returnItem`: the coin store is shown at this good when the player goes back.
    static engine::Scene* scene(VirtualGoodItem returnItem);
    static StoreScenePacks* create(VirtualGoodItem returnItem);
    // A scene with a shop that is handed `callingScene` (may be null).
    static engine::Scene* scene(VirtualGoodItem returnItem, engine::Scene* callingScene);

    ~StoreScenePacks() override;

    // ---- StoreScene
    void menuChooseCallback(engine::Ref* sender) override;
    void initItems() override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // ---- StoreCallback (the billing's answers)
    void onStoreLoaded() override;
    void onStoreError() override;
    void onItemPurchased(VirtualGoodItem item) override;
    void onItemPurchaseError(VirtualGoodItem item) override;

    void loadAndRefreshItems();
    void refreshItemsData();
    void addItemsToUi();
    void handleFreeCoinCommand();
    void dismissDialog();

    bool areItemsShown() const { return mItemsShown; }
    VirtualGoodItem getPendingFreeOffer() const { return mPendingFreeOffer; }
    // The price text of row `row`'s button (empty for offers and unreported prices).
    std::string getPriceText(int row) const;
    ScrollLayerButton* getRowButton(int row) const;

protected:
    explicit StoreScenePacks(VirtualGoodItem returnItem);
    void goBack() override;

private:
    // What the free-coins hand-over's timers are scheduled on: not a node, so that the loading
    // dialog, which pauses the screen's nodes, does not hold them up.
    struct OfferTimers {};

    void showWaitDialog(const char* title, const char* text, bool closable = false);
    void showPurchaseResult(const char* text);

    VirtualGoodItem mReturnItem;
    VirtualGoodItem mPendingFreeOffer = eItemNone;
    bool mItemsShown = false;
    std::vector<engine::LabelTTF*> mPriceLabels; // by row
    std::vector<ScrollLayerButton*> mButtons;    // by row
    OfferTimers mOfferSteps;
};
