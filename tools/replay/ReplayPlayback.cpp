#include "tools/replay/ReplayPlayback.h"

#include "tools/play/HeadlessSession.h"
#include "tools/replay/ReplayCheck.h"
#include "tools/replay/ReplayFeed.h"

#include <ostream>

namespace Tools::Replay {

int PlayReplayHeadless(const Replay& replay, const std::filesystem::path& settingsGiven, std::ostream& out,
                       std::ostream& err, StateTrace* states) {
    const std::filesystem::path settings = ReplaySettingsFile(replay.header, settingsGiven);
    if (const auto mismatch = ReplayMismatch(replay.header, settings)) {
        err << "slingmerge: " << *mismatch << "\n";
        return 1;
    }
    Play::SessionOptions options;
    options.replay = &replay;
    options.settingsFile = settings;
    options.traceStates = states != nullptr;
    Play::HeadlessSession session(options);
    ReplayCheck check(replay.games);
    while (const auto game = session.PlayGame()) {
        out << game->Line() << "\n" << std::flush;
        if (!check.Played(*game))
            break;
    }
    if (states)
        *states = session.States();
    // Recorded frames that run on past every game without one ending are no recording of this build's
    // games: the replay cannot finish, whatever the games before it matched.
    if (session.TimedOut()) {
        err << "slingmerge: the replay cannot finish: its last game did not end within "
            << static_cast<int>(options.maxGameSeconds) << " scaled seconds\n";
        return 1;
    }
    if (!check.Complete()) {
        err << "slingmerge: " << check.Divergence() << "\n";
        return 1;
    }
    return 0;
}

} // namespace Tools::Replay
