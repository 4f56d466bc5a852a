#pragma once

namespace desktop {

struct HostOptions;

// Sets up the desktop activity the game will talk to from the command line: how billing
// sandbox purchases end (--billing), and links opened in the browser (only with a window;
// a headless run logs them).
void configureDesktopActivity(const HostOptions& options);

} // namespace desktop
