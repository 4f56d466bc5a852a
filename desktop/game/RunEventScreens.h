#pragma once

namespace desktop {

class ScreenRegistry;

// The run's event banners and rescues staged over a run, nothing stored: "word-intro" (the
// daily word introduced), "word" (the word half eaten, then each letter to the whole word),
// "mission-banners" (several missions completing at once) and "shelter" (freed animals
// reaching a shelter).
void registerRunEventScreens(ScreenRegistry& registry);

} // namespace desktop
