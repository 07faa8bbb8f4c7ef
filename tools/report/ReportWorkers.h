#pragma once
// ReportWorkers: plays a report's games on several processes at once. The engine keeps process-wide state
// (the current scene, time, random, the log, static events), so games cannot share a process; each worker is
// a forked copy of this process that takes the next game to play from a counter they share, plays it in a
// fresh headless session and sends its record back over a pipe as one JSON line. The records come back in
// game order, whichever worker played them and however long they took, so the figures are those of one
// process playing every game in turn. A run can follow some games up once every record is in (writing their
// replays, say): each in the worker that played it, which still holds what it kept of that game.

#include "tools/play/GameRecord.h"

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Tools::Report {

/// Every figure of a record, doubles to the last bit (so a record read back equals the one played).
nlohmann::json GameRecordJson(const Play::GameRecord& record);
/// The record GameRecordJson wrote; throws nlohmann's exceptions for a malformed one.
Play::GameRecord GameRecordFromJson(const nlohmann::json& json);

/// The workers to use by default: the cores this process may run on.
int DefaultJobs();

/// Work on chosen games once every game of a run is in.
struct GameFollowUp {
    /// Runs in this process once every record has arrived (not after a stop or a failure) and names the games
    /// to follow up, by index.
    std::function<std::vector<int>(const std::vector<Play::GameRecord>&)> choose;
    /// Runs once for each chosen game, in the process that played it, after that process's last game (with
    /// one job: in this process). What `play` kept there of the game is still there. Throws to fail the run
    /// (the exception's message is the error).
    std::function<void(int game)> run;
    /// Filled by PlayGames: the chosen games followed up, in game order (all of them unless stopped or
    /// failed).
    std::vector<int> done;
};

/// What a game left to say besides its record (its log lines, say), carried from the process that played it.
struct GameNotes {
    /// Runs right after each game, in the process that played it: what to carry (empty: nothing).
    std::function<std::string()> drain;
    /// Runs in this process as the game's record arrives (in arrival order), with what `drain` gave.
    std::function<void(int game, const std::string& notes)> take;
};

/// Plays games 0 to count - 1 with `play` on `jobs` processes (1: in this one, no fork) and returns their
/// records in game order. `gameDone` runs in this process, once per game as its record arrives (in arrival
/// order). `play` runs in a worker and must not rely on anything it changes reaching this process. Returns
/// false with `error` set when a worker cannot be started or stops before sending every game it took, or
/// `play` throws (the exception's message is the error, also from a worker). `stop`, when given, is asked
/// between games (and every tenth of a second while workers play): once it says true the workers are ended
/// and `records` keeps the games, in order, up to the first that had not come back; that returns true.
/// `followUp`, when given, runs as GameFollowUp says; a stop during it leaves the rest undone. `notes`, when
/// given, runs as GameNotes says.
bool PlayGames(int count, int jobs, const std::function<Play::GameRecord(int)>& play,
               const std::function<void()>& gameDone, std::vector<Play::GameRecord>& records,
               std::string& error, const std::function<bool()>& stop = {}, GameFollowUp* followUp = nullptr,
               const GameNotes* notes = nullptr);

} // namespace Tools::Report
