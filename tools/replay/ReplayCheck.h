#pragma once
// ReplayCheck: tells a faithful replay from one that went another way, game by game.

#include "tools/play/GameRecord.h"

#include <optional>
#include <string>
#include <vector>

namespace Tools::Replay {

/// Follows the games a replay plays against the ones it recorded.
class ReplayCheck {
public:
    explicit ReplayCheck(std::vector<Play::GameRecord> recorded) : expected(std::move(recorded)) {}

    /// Takes the next game played; false (see Divergence()) when it is not the recorded one.
    bool Played(const Play::GameRecord& game);
    /// After the replay: false when a recorded game was not played (see Divergence()).
    bool Complete();
    /// One line on the first difference found, empty while there is none.
    const std::string& Divergence() const { return divergence; }

private:
    std::vector<Play::GameRecord> expected;
    std::size_t played = 0;
    std::string divergence;
};

} // namespace Tools::Replay
