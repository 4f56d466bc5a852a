#pragma once

#include <string>

class Activity;

namespace desktop {

struct HostOptions;

// The stored setting behind --server: the last server given is used until another (or "off").
constexpr const char* kServerSettingKey = "serverUrl";
constexpr const char* kNoServer = "off";

// The leaderboard server to use: `option` when given (and stored for the next start; "off"
// stores none), otherwise the stored one (empty: none).
std::string leaderboardServer(Activity& activity, const std::string& option);

// Sets up the desktop activity the game will talk to from the command line: how billing
// sandbox purchases end (--billing), links opened in the browser (only with a window; a
// headless run logs them), and the leaderboard server with the player's name (--server,
// --player-name), and the day taken for today when a recording or replay fixes one. The server
// given is kept for the next start.
void configureDesktopActivity(const HostOptions& options);

} // namespace desktop
