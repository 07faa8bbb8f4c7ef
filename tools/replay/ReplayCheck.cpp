/*
 * Matches each finished game with the recorded one at the same position and keeps the first
 * difference as a sentence; once that is set, both checks return false at once, so later games
 * cannot replace the earliest cause.
 */
#include "tools/replay/ReplayCheck.h"

namespace Tools::Replay {

bool ReplayCheck::Played(const Play::GameRecord& game) {
    if (!divergence.empty())
        return false;
    if (played >= expected.size()) {
        divergence = "the replay played a game it did not record: " + game.Line();
        return false;
    }
    const Play::GameRecord& recorded = expected[played++];
    if (!recorded.SameOutcome(game)) {
        divergence = "the replay went another way: recorded \"" + recorded.Line() + "\" (" +
                     Play::GameEndCauseName(recorded.cause) + "), played \"" + game.Line() + "\" (" +
                     Play::GameEndCauseName(game.cause) + ")";
        return false;
    }
    return true;
}

bool ReplayCheck::Complete() {
    if (!divergence.empty())
        return false;
    if (played < expected.size()) {
        // Here every game played so far has matched, so the count is also the index of the first
        // one missing.
        divergence = "the replay went another way: game " + std::to_string(played + 1) +
                     " was not over at the recording's last frame (recorded \"" + expected[played].Line() +
                     "\")";
        return false;
    }
    return true;
}

} // namespace Tools::Replay
