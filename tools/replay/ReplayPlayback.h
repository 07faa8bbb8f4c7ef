#pragma once
// ReplayPlayback: plays a replay headless, as `slingmerge --replay F --headless` does.

#include "tools/replay/ReplayFile.h"
#include "tools/replay/StateTrace.h"

#include <filesystem>
#include <iosfwd>

namespace Tools::Replay {

/// Plays `replay` with the settings file `settingsGiven` (empty: the recorded one), printing each game's line
/// to `out` as the recording run did. When this build or the settings differ from the recording's, or the
/// replay plays differently from what it recorded, or its frames run on without a game ending, it says so in
/// one line on `err` and stops. Returns 0 when the replay played as recorded, 1 otherwise. With `states`, the
/// physics states of the run are sampled into it (see StateTrace).
int PlayReplayHeadless(const Replay& replay, const std::filesystem::path& settingsGiven, std::ostream& out,
                       std::ostream& err, StateTrace* states = nullptr);

} // namespace Tools::Replay
