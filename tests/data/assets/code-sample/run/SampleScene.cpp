// A stand-in for game code, read by the asset-name test to show what it catches.
static const char* kFrames[] = {"pause.png", "no_such_frame.png", "bg_store.png", "%d.png", "cow_%02d.png"};
static const char* kSounds[] = {"coin.wav", "no_such_sound.wav", "game_loop.ogg"};
static const char* kFonts[] = {"font.fnt", "no_such_font.fnt"};
static const char* kAtlases[] = {"TexturesItems.plist", "TexturesItems.pvr.ccz", "TexturesNone.plist"};
static const char* kText = "an escaped \"quote.png\" stays inside one literal";
