/*
 * Builds the lists behind the two store screens. Each call makes new StoreItem objects, and their
 * constructor reads the owned count from storage, so a list shows the counts as they were when it
 * was built. The position in a list becomes the row on screen.
 */
#include "Classes/store/StoreCatalog.h"

namespace StoreCatalog {

std::vector<StoreItem> coinStoreItems()
{
    // Names for the bare true and false in the rows below, where two flags stand side by side.
    const bool single = false;
    const bool upgrade = true;
    const bool wobbles = false;
    // Upgrades have to stay together after the single-use goods: StoreScene starts its "Upgrades"
    // section wherever an upgrade follows a good that is not one, and its list height has room for
    // one such header. Their base price is 0 because StoreItem takes the price from its table by
    // level.
    return {
        {eItemBoost, "boost.png", "Boost", "Gives you a speed boost", single, wobbles, 200, ""},
        {eItemNipples, "nipples.png", "Udder Power", "Squirts milk to drive away\nthe angry farmer", single,
         wobbles, 300, ""},
        {eItemBomb, "bomb.png", "Bomb", "Removes all incoming\nobstacles", single, wobbles, 300, ""},
        {eItemAntibiotics, "capsule.png", "Antibiotics", "Unaffected by stabs from\nthe farmer's pitchfork",
         single, wobbles, 250, ""},
        {eItemShield, "shield.png", "Shield", "Protection from obstacles", single, wobbles, 150, ""},
        {eItemMagnet, "magnet.png", "Magnet", "Attracts coins", single, wobbles, 150, ""},
        {eItemSaveMe, "star.png", "Save Me!", "Allows you to revive\nthe Cow", single, wobbles, 1000, ""},
        {eItemBull, "bull.png", "Almighty Bull", "A hell of a ride...", single, wobbles, 5000, ""},
        {eItemBoostUpgrade, "boost.png", "Boost Upgrade", "Increase boost duration", upgrade, wobbles, 0, ""},
        {eItemBombUpgrade, "bomb.png", "Bomb Upgrade", "Increase blast range", upgrade, wobbles, 0, ""},
        {eItemShieldUpgrade, "shield.png", "Shield Upgrade", "Increase shield duration", upgrade, wobbles, 0,
         ""},
        {eItemMagnetUpgrade, "magnet.png", "Magnet Upgrade", "Coin magnet will last longer", upgrade, wobbles,
         0, ""},
        {eItemCoinsBonusUpgrade, "double_coin.png", "Coins Bonus Upgrade", "Higher score for your coins",
         upgrade, wobbles, 0, ""},
        {eItemWingsUpgrade, "wings.png", "Wings Upgrade", "Flying will last longer", upgrade, wobbles, 0, ""},
    };
}

std::vector<StoreItem> coinPackItems()
{
    const bool single = false;
    const bool still = true;
    // What takeFreeCoinsOffer adds to the balance. The titles spell out the same 500, so the two
    // must change together.
    const long offerCoins = 500;
    // Here the number before the last field is the coins received, not a price in coins: the 2,500
    // pack carries 2500. The last field of a pack is its sku.
    return {
        {eItemCoins100000, "coin_pack_5.png", "100,000 Coins", "100,000 Cow Coins", single, still, 100000,
         "coins_100000"},
        {eItemCoins40000, "coin_pack_4.png", "40,000 Coins", "40,000 Cow Coins", single, still, 40000,
         "coins_40000"},
        {eItemCoins5000, "coin_pack_3.png", "5,000 Coins", "5,000 Cow Coins", single, still, 5000,
         "coins_5000"},
        {eItemCoins2500, "coin_pack_2.png", "2,500 Coins", "2,500 Cow Coins", single, still, 2500,
         "coins_2500"},
        {eItemCoins1000, "coin_pack_1.png", "1,000 Coins", "1,000 Cow Coins", single, still, 1000,
         "coins_1000"},
        {eItemFreeCoinsFanPage, "coin_pack_facebook.png", "Free 500 Coins",
         "Like our Hoplark\nFacebook Fan Page", single, still, offerCoins, ""},
        {eItemFreeCoinsTrailer, "coin_pack_video.png", "Free 500 Coins", "Watch our Youtube trailer", single,
         still, offerCoins, ""},
        {eItemFreeCoinsNibbetNuts, "coin_pack_nibbetnuts.png", "Free 500 Coins", "Install Nibbet Nuts",
         single, still, offerCoins, ""},
        {eItemFreeCoinsNibbetNutsSeasons, "coin_pack_nibbetnuts_seasons.png", "Free 500 Coins",
         "Install Nibbet Nuts Seasons", single, still, offerCoins, ""},
        {eItemFreeCoinsZandoo, "coin_pack_zandoo.png", "Free 500 Coins", "Install Zandoo", single, still,
         offerCoins, ""},
    };
}

bool isFreeCoinsOffer(VirtualGoodItem item)
{
    // Relies on the order of the enum: the offers must stay next to each other there, with the fan
    // page first and Zandoo last.
    return item >= eItemFreeCoinsFanPage && item <= eItemFreeCoinsZandoo;
}

} // namespace StoreCatalog
