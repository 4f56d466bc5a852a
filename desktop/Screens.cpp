/*
 * Fills the registry with one screen, the engine demo, whose scene is built only when the factory
 * is called.
 */
#include "desktop/ScreenRegistry.h"

#include "desktop/demo/DemoScene.h"

namespace desktop {

void registerScreens(ScreenRegistry& registry)
{
    registry.add("demo",
                 "engine demo: sprites, labels, nine-slice, progress ring, particles, menu, clipped list, "
                 "grey backdrop",
                 [] { return DemoScene::scene(); });
}

} // namespace desktop
