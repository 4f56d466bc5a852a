// Presentation-kit code serves every scene: a frame only has to exist somewhere.
static const char* kFrames[] = {"bg_store.png", "splash.png"};
