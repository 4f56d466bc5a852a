#pragma once

#include <string>

namespace desktop {

struct HostOptions;

// What --record and --replay fix before the program starts. A recording gets a seed (chosen
// from the clock when none is given) and today's date, which the game keeps for the whole run;
// a replay takes the seed, the first screen, the view, the frame step and the day from its
// file's header and runs in a fresh temporary data folder, which the recorded stored values
// fill. False with a message when the replay file cannot be used.
bool prepareReplayOptions(HostOptions& options, std::string& error);
// Removes the replay's temporary data folder, if it has one.
void removeTemporaryDataDir(const HostOptions& options);

// Today in local time, "2026-12-25".
std::string localDayText();

} // namespace desktop
