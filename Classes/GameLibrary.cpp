// The game library's version string; the library also holds every subsystem of the game.
extern const char* const kHoplarkVersion;
const char* const kHoplarkVersion = "0.1.0";
