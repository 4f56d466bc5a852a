/*
 * Carries the shared key bindings to and from the game's string store; loading replaces the whole
 * shared set.
 */
#include "desktop/game/KeyBindingsStore.h"

#include "Classes/progress/GameApi.h"
#include "desktop/KeyBindings.h"

namespace desktop {

void KeyBindingsStore::load()
{
    KeyBindings::shared() = KeyBindings::fromStored(GameApi::sharedGameApi()->getStringForKey(kKey, ""));
}

void KeyBindingsStore::save()
{
    GameApi::sharedGameApi()->setStringForKey(kKey, KeyBindings::shared().toStored());
}

} // namespace desktop
