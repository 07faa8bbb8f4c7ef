#pragma once
// ReportLog: the log lines of a balancing report's games. Every game of a run tends to say the same few
// things (a spawner that finds the board full, a settings file's unknown value): the workers carry each
// game's lines to the report (GameNotes, as Drain's text), which says each line once at the end with how
// often and in how many games, instead of a line per game from every worker.

#include "engine/core/Log.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Tools::Report {

class ReportLog {
public:
    /// In the process that played a game: what it logged.
    void Add(const std::vector<Engine::LogLine>& lines);
    /// In the process that played a game: the lines added since the last Drain, as one text (empty: none).
    std::string Drain();
    /// In the report's process: what game `game` said (Drain's text; anything else is ignored).
    void Take(int game, const std::string& notes);
    /// Writes each line once to the log, at its level, in the order of the first game that said it, with how
    /// often it was said: "… (17 times in 1 of 4 report games)".
    void Say(int gamesPlayed) const;

private:
    struct Said {
        Engine::LogLevel level = Engine::LogLevel::Warning;
        int times = 0;
        std::set<int> games;
    };
    std::vector<Engine::LogLine> pending;
    std::map<std::string, Said> tally;
};

} // namespace Tools::Report
