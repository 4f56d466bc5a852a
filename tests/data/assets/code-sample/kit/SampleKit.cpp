// Presentation-kit code serves every scene: a frame only has to exist somewhere.
static const char* kFrames[] = {"bg_store.png", "splash.png"};
// Names in comments are not uses: "commented.png", "<name>.wav".
/* Nor in block comments: "blocked.png" */
static const char kQuote = '"';
static const char* kAfterQuote = "dialog_box.png";
