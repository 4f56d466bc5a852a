#pragma once

namespace desktop {

struct HostOptions;

// Sets up the desktop activity the game will talk to from the command line: how billing
// sandbox purchases end (--billing), links opened in the browser (only with a window; a
// headless run logs them), and the leaderboard server with the player's name (--server,
// --player-name).
void configureDesktopActivity(const HostOptions& options);

} // namespace desktop
