// The calls into the platform's activity and what the game does with its answers.
#include "Classes/progress/GameApi.h"

#include "Classes/bridge/ActivityBridge.h"
#include "engine/base/Log.h"

// ---- calls into the activity

void GameApi::showFullScreenAd()
{
    showFullScreenAdJNI();
}
void GameApi::facebookLogout()
{
    facebookLogoutJNI();
}
void GameApi::shareFacebookText(const std::string& text)
{
    facebookShareTextJNI(text.c_str());
}
void GameApi::postHighScore(int score)
{
    facebookPostScoreJNI(score);
}
void GameApi::getFacebookFriendsScoreAsynchInternal(bool flag)
{
    // Sets no listener by itself: unless one was stored through getFacebookFriendsScoreAsynch, the
    // answer to this request is dropped.
    facebookGetFriendsScoresAsynchJNI(flag);
}

void GameApi::inviteFriend(const std::string& userId, const std::string& message)
{
    facebookInviteFriendJNI(userId.c_str(), message.c_str());
}

void GameApi::inviteFriends()
{
    facebookInviteFriendsJNI();
}
void GameApi::initializeStore()
{
    loadStoreJNI();
}
void GameApi::requestPurchaseSku(const std::string& sku)
{
    purchaseItemJNI(sku.c_str());
}
void GameApi::logEvent(const std::string& name)
{
    logEventJNI(name.c_str());
}
void GameApi::logEventStart(const std::string& name)
{
    logEventStartJNI(name.c_str());
}
void GameApi::logEventEnd(const std::string& name)
{
    logEventEndJNI(name.c_str());
}
void GameApi::openFacebookFanPage()
{
    openFacebookFanPageJNI();
}
void GameApi::watchYoutubeTrailer()
{
    watchYoutubeTrailerJNI();
}
void GameApi::installNibbetNuts()
{
    installNibbetNutsJNI();
}
void GameApi::installNibbetNutsSeasons()
{
    installNibbetNutsSeasonsJNI();
}
void GameApi::installZandoo()
{
    installZandooJNI();
}
void GameApi::showRateApp()
{
    showRateAppJNI();
}

// ---- friends' scores

void GameApi::getFacebookFriendsScoreAsynch(FacebookFriendsScoresCallback* callback, bool flag)
{
    // Stored before the request goes out, so that even an answer arriving during the call finds
    // its listener.
    mFriendsScoresCallback = callback;
    getFacebookFriendsScoreAsynchInternal(flag);
}

void GameApi::clearFacebookFriendsScoresCallback()
{
    // The pointer is not owned, so a listener that goes away while a request is open must be
    // cleared here first; a late answer then finds null and is ignored.
    mFriendsScoresCallback = nullptr;
}

// The listener is cleared before it is told, so that it may ask again from its handler.
void GameApi::onFacebookFriendsScoresCompleted(const std::string& userId, const std::string& json)
{
    FacebookFriendsScoresCallback* callback = mFriendsScoresCallback;
    if (!callback) return;
    mFriendsScoresCallback = nullptr;
    callback->onComplete(userId, json);
}

void GameApi::onFacebookFriendsScoresFailed()
{
    FacebookFriendsScoresCallback* callback = mFriendsScoresCallback;
    if (!callback) return;
    // Cleared before the call, as on success: a retry from onFailed stores a new listener, which
    // clearing afterwards would wipe out.
    mFriendsScoresCallback = nullptr;
    callback->onFailed();
}

// ---- billing

void GameApi::setStoreCallback(StoreCallback* callback)
{
    mStoreCallback = callback;
}

void GameApi::purchaseCoinsVirtualGood(const VirtualGoodItem& item)
{
    // The purchase is asked for by sku, and the outcome comes back by sku too: onItemSkuPurchased
    // or onItemSkuPurchaseError, then consumeStoreItem, where the coins are added.
    std::string sku = virtualGoodToSku(item);
    logEvent("buyCoinPack_" + sku);
    requestPurchaseSku(sku);
}

StoreItemData GameApi::getStoreItemData(const std::string& sku)
{
    // Looked up with find, because operator[] would add an empty entry for each unknown sku asked
    // about.
    auto found = mStoreItems.find(sku);
    if (found == mStoreItems.end()) return StoreItemData();
    return found->second;
}

void GameApi::updateStoreItem(const std::string& sku, const std::string& text1, const std::string& text2,
                              const std::string& price)
{
    engine::log("updateStoreItem %s %s", sku.c_str(), price.c_str());
    // Replaces the whole entry, so a product reported twice keeps its latest texts and price.
    mStoreItems[sku] = StoreItemData{sku, text1, text2, price};
}

void GameApi::consumeStoreItem(const std::string& sku)
{
    logEvent("buyCoinPackCompleted_" + sku);
    VirtualGoodItem item = skuToVirtualGood(sku);
    // Goods that are not coin packs leave the balance alone, though the listener below still hears
    // of them. With 200 coins stored and a pack worth 50, 250 is written; this happens before the
    // listener is told, so a balance it reads in its handler includes the pack.
    if (isCoinPack(item)) setCoinsBalance(getCoinsBalance() + virtualGoodItemCoins(item));
    if (mStoreCallback) mStoreCallback->onItemPurchased(item);
}

void GameApi::onStoreLoaded()
{
    if (mStoreCallback) mStoreCallback->onStoreLoaded();
}

void GameApi::onStoreError()
{
    if (mStoreCallback) mStoreCallback->onStoreError();
}

void GameApi::onItemSkuPurchased(const std::string& sku)
{
    // Credits nothing and tells no listener, as onItemPurchased has an empty body; both happen in
    // consumeStoreItem, so adding a credit on this path would pay the pack twice.
    onItemPurchased(skuToVirtualGood(sku));
}

void GameApi::onItemSkuPurchaseError(const std::string& sku)
{
    // Turns the sku back into the good, since the store listener is told of items and not of skus.
    onItemPurchaseError(skuToVirtualGood(sku));
}

// Coin packs are credited and reported when the activity reports them consumed.
void GameApi::onItemPurchased(const VirtualGoodItem&) {}

void GameApi::onItemPurchaseError(const VirtualGoodItem& item)
{
    if (mStoreCallback) mStoreCallback->onItemPurchaseError(item);
}
