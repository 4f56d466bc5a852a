/*
 * Keeps two callbacks, one for each screen, which are set from outside and called by the run; an
 * empty one makes its open call return false.
 */
#include "Classes/run/RunScreens.h"

namespace {

RunScreens::StoreOpener& storeOpener()
{
    // Built on first use, so it exists however early a setter is called.
    static RunScreens::StoreOpener opener;
    return opener;
}

RunScreens::ShopOpener& shopOpener()
{
    static RunScreens::ShopOpener opener;
    return opener;
}

} // namespace

void RunScreens::setStoreOpener(const StoreOpener& opener)
{
    storeOpener() = opener;
}

bool RunScreens::openStore(VirtualGoodItem item, engine::Scene* caller)
{
    if (!storeOpener()) return false;
    storeOpener()(item, caller);
    return true;
}

void RunScreens::setShopOpener(const ShopOpener& opener)
{
    shopOpener() = opener;
}

bool RunScreens::openShop(engine::Scene* caller)
{
    if (!shopOpener()) return false;
    shopOpener()(caller);
    return true;
}
