#pragma once

#include "Classes/progress/VirtualGoodItem.h"

#include <functional>

namespace engine {
class Scene;
}

// The screens a run opens without knowing them: the coin store sits above the run, so the
// store hands the run its way in at start-up. Until then the run's store offers only log.
class RunScreens {
public:
    // Opens the coin store at `item` (eItemNone for its top), returning to `caller` when it
    // is closed.
    using StoreOpener = std::function<void(VirtualGoodItem item, engine::Scene* caller)>;
    // Opens the coin-pack shop, returning to `caller` when it is closed.
    using ShopOpener = std::function<void(engine::Scene* caller)>;

    static void setStoreOpener(const StoreOpener& opener);
    // False (and nothing happens) while no store is there.
    static bool openStore(VirtualGoodItem item, engine::Scene* caller);

    static void setShopOpener(const ShopOpener& opener);
    // False (and nothing happens) while no shop is there.
    static bool openShop(engine::Scene* caller);
};
