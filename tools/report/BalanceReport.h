#pragma once
// BalanceReport: the designer's view of how the tuning plays. It plays N headless games of the demo player,
// game i from seed S + i with fresh preferences (so every game is the first game of its seed, as a replay
// of that seed), for the settings file and, when given, a second one, and writes DIR/report.html and
// DIR/report.json, with a replay in DIR/replays of each game it lists (the ten farthest from the rest, the
// ten best scores). While it plays it keeps one line on the terminal up to date: games done, games per second
// and the time left. The games are played by several processes at once (see ReportWorkers).

#include "tools/play/AutoPlayer.h"
#include "tools/report/SettingsSweep.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace Tools::Report {

struct ReportOptions {
    std::filesystem::path directory;
    int games = 100;
    std::uint64_t seed = 1;
    Play::AutoPlayerLevel level = Play::AutoPlayerLevel::Simple;
    std::filesystem::path settingsFile;    ///< empty: the shipped settings
    std::filesystem::path compareSettings; ///< empty: no comparison
    /// One or two settings values to sweep (not with compareSettings): the same games are played for every
    /// value (for every pair of values with two: a grid), each with a settings file of its own written to
    /// DIR/sweep.
    std::vector<SweepAxis> sweeps;
    /// Worker processes playing the games at once (0: one per core). Any number gives the same report.json.
    int jobs = 0;
    /// Progress lines end in a carriage return (a terminal) rather than a newline (a log).
    bool terminal = false;
    /// Asked between frames; true ends the report early (a termination signal). The games finished by then
    /// are written as a partial report; the game cut short is left out.
    std::function<bool()> stopRequested;
};

/// What MakeBalanceReport played.
struct ReportOutcome {
    bool written = false; ///< both files are written (otherwise `error` says why)
    bool partial = false; ///< stopped early: the files say so and hold the games finished by then
    int gamesPlayed = 0;  ///< over every settings file
    int gamesAsked = 0;
};

/// Plays the games and writes the report: report.html and report.json are replaced together or not at all
/// (each written in full, mode 0600, never through a symbolic link planted in the directory, before either is
/// renamed into place). `written` is false, with `error` set, naming the file and the reason, when they
/// cannot be written; never throws for a writer's failure.
ReportOutcome MakeBalanceReport(const ReportOptions& options, std::ostream& progress, std::string& error);

} // namespace Tools::Report
