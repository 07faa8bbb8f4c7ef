#pragma once
// WindowSession: the game in a window. Every windowed game is recorded as it is played (its frames are of
// the fixed duration, paced by the clock, so that the recording replays exactly), which lets the game-over
// screen offer "Watch replay": the run so far is played again from the start in a fresh application, the
// earlier games unseen and fast, the last one in the window, and then play goes on from the title screen.
// --record F writes the recording of the run when the window closes (or when a replay is watched);
// --replay F shows a recorded run. Both print each game's line as a headless run does.

#include "CommandLine.h"
#include "tools/replay/ReplayFile.h"

namespace App {

/// Plays in a window until it is closed; returns the exit code.
int RunWindowSession(const CommandLine& options);
/// Shows `replay` in a window from its start and checks that it plays as recorded; returns the exit code.
int WatchReplayInWindow(const Tools::Replay::Replay& replay, const CommandLine& options);

} // namespace App
