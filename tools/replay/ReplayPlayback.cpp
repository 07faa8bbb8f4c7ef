#include "content/replay/ReplayPlayback.h"

#include "content/play/HeadlessSession.h"
#include "content/replay/ReplayCheck.h"
#include "content/replay/ReplayFeed.h"

#include <ostream>

namespace Content {

int PlayReplayHeadless(const Replay& replay, const std::filesystem::path& settingsGiven, std::ostream& out,
                       std::ostream& err) {
    const std::filesystem::path settings = ReplaySettingsFile(replay.header, settingsGiven);
    if (const auto mismatch = ReplayMismatch(replay.header, settings)) {
        err << "slingmerge: " << *mismatch << "\n";
        return 1;
    }
    SessionOptions options;
    options.replay = &replay;
    options.settingsFile = settings;
    HeadlessSession session(options);
    ReplayCheck check(replay.games);
    while (const auto game = session.PlayGame()) {
        out << game->Line() << "\n" << std::flush;
        if (!check.Played(*game))
            break;
    }
    if (!check.Complete()) {
        err << "slingmerge: " << check.Divergence() << "\n";
        return 1;
    }
    return 0;
}

} // namespace Content
