#include "tools/report/BalanceReport.h"

#include "content/settings/GamePlayAsset.h"
#include "content/shop/BallSetShopItems.h"
#include "engine/core/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "tools/play/HeadlessSession.h"
#include "tools/replay/ReplayFile.h"
#include "tools/replay/SimulationVersion.h"
#include "tools/report/KeptReplays.h"
#include "tools/report/ReportJson.h"
#include "tools/report/ReportLog.h"
#include "tools/report/ReportPage.h"
#include "tools/report/ReportWorkers.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <vector>

namespace Tools::Report {

namespace {

using Clock = std::chrono::steady_clock;

// Headless games of the demo players end in a few minutes of game time; one that runs for an hour is stuck.
constexpr double reportGameLimitSeconds = 3600.0;
// The games far from the rest and the best scores the report lists (and writes replays of), each.
constexpr std::size_t flaggedGames = 10;

std::vector<std::pair<std::string, int>> ShopSets() {
    std::vector<std::pair<std::string, int>> sets;
    for (const auto* item : Content::BallSetShopItems::Get().Items())
        // The name the shop shows the player, not the item's key.
        sets.emplace_back(item->PurchaseObject() ? item->PurchaseObject()->Name() : item->ItemName(),
                          item->Price());
    return sets;
}

class Progress {
public:
    Progress(std::ostream& output, int totalGames, bool onTerminal)
        : out(output), total(totalGames), terminal(onTerminal), started(Clock::now()) {}

    void GameDone() {
        ++done;
        const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
        // A terminal gets every game (at most ten times a second); a log a line per tenth of the games.
        const bool due = terminal ? elapsed - lastShown >= 0.1 || done == total
                                  : done == total || done % std::max(1, total / 10) == 0;
        if (!due)
            return;
        lastShown = elapsed;
        const double rate = elapsed > 0.0 ? done / elapsed : 0.0;
        const double left = rate > 0.0 ? (total - done) / rate : 0.0;
        char line[160];
        std::snprintf(line, sizeof line, "report: %d/%d games, %.1f games/s, %.0f s left", done, total, rate,
                      left);
        out << line << (terminal ? (done == total ? "\n" : "   \r") : "\n") << std::flush;
    }

private:
    std::ostream& out;
    int total;
    bool terminal;
    Clock::time_point started;
    int done = 0;
    double lastShown = -1.0;
};

/// Plays game `index` of a run; with `kept`, recorded, and kept there as KeptReplays says; with `log`, its
/// log lines go there instead of out.
Play::GameRecord PlayOne(const ReportOptions& options, const std::filesystem::path& settings, int index,
                         KeptReplays* kept = nullptr, ReportLog* log = nullptr) {
    std::optional<Engine::LogCapture> capture;
    if (log)
        capture.emplace();
    Play::GameRecord record;
    {
        Play::SessionOptions session;
        session.record = kept != nullptr;
        session.seed = options.seed + static_cast<std::uint64_t>(index);
        session.settingsFile = settings;
        session.level = options.level;
        session.maxGameSeconds = reportGameLimitSeconds;
        // Such a game is one of the report's figures ("given up at the game-length bound"), said once at the
        // end (GivenUpWarning) rather than as an error line from every worker for each of them.
        session.logTimeLimit = false;
        Play::HeadlessSession run(session);
        if (auto played = run.PlayGame())
            record = *played;
        else if (run.Abandoned())
            record = *run.Abandoned();
        else {
            // The scene could not run at all: counted as a game that ended at once.
            record.game = 1;
            record.cause = Play::GameEndCause::TimeLimit;
        }
        if (kept)
            kept->Keep(index, record, run.Recording());
    }
    if (log) // with what the session said as it closed, too
        log->Add(capture->Lines());
    return record;
}

/// How the games' log lines reach the report (see ReportLog); game i of the run is the report's game
/// firstGame + i.
GameNotes NotesFor(ReportLog& log, int firstGame) {
    return {[&log] { return log.Drain(); },
            [&log, firstGame](int game, const std::string& notes) { log.Take(firstGame + game, notes); }};
}

bool StopRequested(const ReportOptions& options) {
    return options.stopRequested && options.stopRequested();
}

/// The games of one settings file, up to a stop request (with `followUp`, followed up as PlayGames says).
bool PlayRun(const ReportOptions& options, const std::filesystem::path& settings, Progress& progress,
             ReportLog& log, int firstGame, std::vector<Play::GameRecord>& games, std::string& error,
             KeptReplays* kept, GameFollowUp* followUp) {
    const int jobs = options.jobs > 0 ? options.jobs : DefaultJobs();
    const GameNotes notes = NotesFor(log, firstGame);
    return PlayGames(
        options.games, jobs, [&](int index) { return PlayOne(options, settings, index, kept, &log); },
        [&] { progress.GameDone(); }, games, error, [&] { return StopRequested(options); }, followUp, &notes);
}

/// Where the replay of game `index` goes, relative to the report's directory.
std::string ReplayName(const ReportOptions& options, const std::string& prefix, int index) {
    return "replays/" + prefix + "seed-" + std::to_string(options.seed + static_cast<std::uint64_t>(index)) +
           ".replay";
}

/// The games the report lists: far from the rest, and the best scores (each once, in game order).
std::vector<int> ListedGames(const std::vector<Play::GameRecord>& games) {
    std::vector<int> listed = FarOutGames(games, flaggedGames);
    const std::vector<int> best = BestScoreGames(games, flaggedGames);
    listed.insert(listed.end(), best.begin(), best.end());
    std::sort(listed.begin(), listed.end());
    listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
    return listed;
}

/// Writes the replay of a listed game from its recording. A game this process did not keep (see
/// KeptReplays) is played once more, recorded, and checked to play as the report's game did.
void WriteListedReplay(const ReportOptions& options, const std::filesystem::path& settings,
                       const std::string& prefix, const KeptReplays& kept, int index) {
    const std::string failure = "cannot write the replays of the flagged games: ";
    std::error_code ec;
    std::filesystem::create_directories(options.directory / "replays", ec);
    if (ec)
        throw std::runtime_error(failure + "cannot make " + (options.directory / "replays").string() + ": " +
                                 ec.message());
    const Replay::Replay* recording = kept.Recording(index);
    KeptReplays again(flaggedGames);
    if (!recording) {
        const Play::GameRecord played = PlayOne(options, settings, index, &again);
        if (!kept.Record(index) || !played.SameOutcome(*kept.Record(index)))
            throw std::runtime_error("the replay of seed " +
                                     std::to_string(options.seed + static_cast<std::uint64_t>(index)) +
                                     " did not play as the report's game did");
        recording = again.Recording(index);
    }
    std::string error;
    if (!Replay::WriteReplayFile(options.directory / ReplayName(options, prefix, index), *recording, error))
        throw std::runtime_error(failure + error);
}

/// Plays the games of one settings file and writes the replays of those it lists (the ten farthest from the
/// rest, the ten best scores) into DIR/replays, from the recordings made while they were played. A stopped
/// run lists what it played but writes no more replays.
bool PlayListedRun(const ReportOptions& options, const std::filesystem::path& settings,
                   const std::string& prefix, const std::vector<std::pair<std::string, int>>& sets,
                   Progress& progress, ReportLog& log, Report& report, std::string& error) {
    KeptReplays kept(flaggedGames);
    GameFollowUp followUp;
    followUp.choose = ListedGames;
    followUp.run = [&](int index) { WriteListedReplay(options, settings, prefix, kept, index); };
    std::vector<Play::GameRecord> games;
    const int firstGame = static_cast<int>(report.runs.size()) * options.games;
    if (!PlayRun(options, settings, progress, log, firstGame, games, error, &kept, &followUp))
        return false;
    report.runs.push_back(SummarizeRun(settings.string(), std::move(games), sets));
    if (StopRequested(options))
        return true;
    RunSummary& run = report.runs.back();
    for (const auto& [list, indices] : {std::pair{&run.farOut, FarOutGames(run.games, flaggedGames)},
                                        std::pair{&run.best, BestScoreGames(run.games, flaggedGames)}})
        for (const int index : indices) {
            if (!std::binary_search(followUp.done.begin(), followUp.done.end(), index)) {
                error = "cannot write the replays of the flagged games: seed " +
                        std::to_string(options.seed + static_cast<std::uint64_t>(index)) + " was not written";
                return false;
            }
            list->push_back({index, options.seed + static_cast<std::uint64_t>(index),
                             ReplayName(options, prefix, index)});
        }
    return true;
}

// A partial report says so where a reader looks first: at the top of the page and in the JSON document.
// The writers know nothing of stopping; the mark is added to what they wrote.
std::string MarkPartialHtml(std::string html, const std::string& note) {
    const std::string heading = "</h1>\n";
    const std::size_t at = html.find(heading);
    std::string text;
    for (const char c : note)
        text += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
    const std::string mark = "<p class=\"meta\" style=\"color:#b00020;font-weight:bold\">" + text + "</p>\n";
    html.insert(at == std::string::npos ? 0 : at + heading.size(), mark);
    return html;
}

std::string MarkPartialJson(const std::string& json, const std::string& note, int played, int asked) {
    auto document = nlohmann::ordered_json::parse(json);
    document["partial"] = {{"note", note}, {"gamesPlayed", played}, {"gamesAsked", asked}};
    return document.dump(2) + "\n";
}

/// Replaces report.html and report.json together: both are written in full beside their old copies before
/// either is renamed into place, so a full disk or a failed write leaves the old pair as it was. A stopped
/// run's report carries `outcome`'s partial mark with `note`.
bool WriteReport(const std::filesystem::path& directory, const Report& report, const ReportOutcome& outcome,
                 const std::string& note, std::string& error) {
    std::vector<Engine::PendingFile> files;
    files.reserve(2);
    try {
        std::string html = ReportHtml(report), json = ReportJson(report);
        if (outcome.partial) {
            html = MarkPartialHtml(std::move(html), note);
            json = MarkPartialJson(json, note, outcome.gamesPlayed, outcome.gamesAsked);
        }
        files.emplace_back(directory / "report.html", html);
        if (files.back().Error().empty())
            files.emplace_back(directory / "report.json", json);
    } catch (const std::exception& exception) {
        error = "cannot write the report to " + directory.string() + ": " + exception.what();
        return false;
    }
    for (const Engine::PendingFile& file : files)
        if (!file.Error().empty()) {
            error = "cannot write " + file.Destination().string() + ": " + file.Error();
            return false;
        }
    for (Engine::PendingFile& file : files)
        if (const std::string failure = file.Commit(); !failure.empty()) {
            error = "cannot write " + file.Destination().string() + ": " + failure;
            return false;
        }
    return true;
}

std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!in.is_open() || json.is_discarded() || !json.is_object()) {
        error = "cannot read the settings " + file.string() + " to sweep: not a JSON object";
        return std::nullopt;
    }
    return json;
}

/// A file name of a sweep's point: its values, with nothing a file name cannot hold.
std::string PointFileName(const std::vector<std::pair<std::string, std::string>>& point) {
    std::string name;
    for (const auto& [setting, value] : point) {
        const std::string key = setting.substr(setting.rfind('.') + 1);
        name += (name.empty() ? "" : ",") + key + "=" + value;
    }
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '=' && c != ',' && c != '-')
            c = '_';
    return name.substr(0, 120) + ".json";
}

bool Sweep(const ReportOptions& options, std::ostream& progressOut, ReportLog& log, Report& report,
           std::string& error) {
    if (options.sweeps.size() > 2 || !options.compareSettings.empty()) {
        error = "a report sweeps one or two settings and compares no second settings file";
        return false;
    }
    const auto shipped = ReadJson(Content::GamePlayAsset::DefaultPath(), error);
    if (!shipped)
        return false;
    const auto base = options.settingsFile.empty() ? shipped : ReadJson(options.settingsFile, error);
    if (!base)
        return false;
    std::vector<std::vector<std::pair<std::string, std::string>>> points{{}};
    for (const SweepAxis& axis : options.sweeps) {
        std::vector<std::vector<std::pair<std::string, std::string>>> grown;
        for (const auto& point : points)
            for (const std::string& value : axis.values) {
                grown.push_back(point);
                grown.back().emplace_back(axis.name, value);
            }
        points = std::move(grown);
    }
    // Every point is checked before any game is played.
    std::vector<std::string> texts;
    for (const auto& point : points) {
        const auto settings = SweptSettings(*base, point, error);
        if (!settings)
            return false;
        texts.push_back(settings->dump(2) + "\n");
    }
    const std::filesystem::path folder = options.directory / "sweep";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder.string() + ": " + ec.message();
        return false;
    }
    report.sweeps = options.sweeps;
    Progress progress(progressOut, options.games * static_cast<int>(points.size()), options.terminal);
    const auto sets = ShopSets();
    std::vector<std::filesystem::path> files;
    for (std::size_t p = 0; p < points.size(); ++p) {
        files.push_back(folder / PointFileName(points[p]));
        Engine::PendingFile pending(files.back(), texts[p]);
        if (std::string failure = pending.Error().empty() ? pending.Commit() : pending.Error();
            !failure.empty()) {
            error = "cannot write " + files.back().string() + ": " + failure;
            return false;
        }
    }
    // Every point's games are handed out as one run (game g of point p is game p * N + g), so that no worker
    // waits at the end of a point for the last long game of it.
    std::vector<Play::GameRecord> games;
    const int perPoint = std::max(options.games, 0);
    const GameNotes notes = NotesFor(log, 0);
    if (!PlayGames(
            perPoint * static_cast<int>(points.size()), options.jobs > 0 ? options.jobs : DefaultJobs(),
            [&](int index) {
                return PlayOne(options, files[static_cast<std::size_t>(index / perPoint)], index % perPoint,
                               nullptr, &log);
            },
            [&] { progress.GameDone(); }, games, error, [&] { return StopRequested(options); }, nullptr,
            &notes))
        return false;
    for (std::size_t p = 0; p < points.size(); ++p) {
        // A stopped sweep has the games in order up to the first that did not come back.
        const std::size_t first = std::min(games.size(), p * static_cast<std::size_t>(perPoint));
        const std::size_t last = std::min(games.size(), first + static_cast<std::size_t>(perPoint));
        report.runs.push_back(
            SummarizeRun(files[p].string(),
                         std::vector<Play::GameRecord>(games.begin() + static_cast<std::ptrdiff_t>(first),
                                                       games.begin() + static_cast<std::ptrdiff_t>(last)),
                         sets));
        for (const auto& [name, value] : points[p]) {
            report.runs.back().sweepValues.push_back(value);
            report.runs.back().label += (report.runs.back().label.empty() ? "" : ", ") +
                                        name.substr(name.rfind('.') + 1) + " = " + value;
        }
    }
    return true;
}

} // namespace

ReportOutcome MakeBalanceReport(const ReportOptions& options, std::ostream& progressOut, std::string& error) {
    ReportOutcome outcome;
    std::error_code ec;
    std::filesystem::create_directories(options.directory, ec);
    if (ec) {
        error = "cannot make the report directory " + options.directory.string() + ": " + ec.message();
        return outcome;
    }
    const auto started = Clock::now();
    const bool comparing = !options.compareSettings.empty();
    outcome.gamesAsked = options.games * (comparing ? 2 : 1);
    Progress progress(progressOut, outcome.gamesAsked, options.terminal);
    Report report;
    report.gamesPerRun = options.games;
    report.seed = options.seed;
    report.player = Play::AutoPlayerLevelName(options.level);
    report.simulation = Replay::SimulationVersion;
    const auto sets = ShopSets();
    report.jobs = options.jobs > 0 ? options.jobs : DefaultJobs();
    // What the games said, said once; also when the report fails, where it may tell why.
    ReportLog log;
    if (!options.sweeps.empty()) {
        if (!Sweep(options, progressOut, log, report, error)) {
            int asked = options.games;
            for (const SweepAxis& axis : options.sweeps)
                asked *= static_cast<int>(axis.values.size());
            log.Say(asked);
            return outcome;
        }
        report.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
        for (const RunSummary& run : report.runs)
            outcome.gamesPlayed += static_cast<int>(run.games.size());
        outcome.gamesAsked = outcome.gamesPlayed;
        outcome.written = WriteReport(options.directory, report, outcome, "", error);
        log.Say(outcome.gamesPlayed);
        if (const std::string warning = GivenUpWarning(report.runs); !warning.empty())
            Engine::Log::Warning(warning);
        return outcome;
    }
    std::vector<std::filesystem::path> runs{options.settingsFile};
    if (comparing)
        runs.push_back(options.compareSettings);
    for (const std::filesystem::path& settings : runs) {
        if (StopRequested(options))
            break;
        if (!PlayListedRun(options, settings, report.runs.empty() ? "" : "compared-", sets, progress, log,
                           report, error)) {
            log.Say(outcome.gamesAsked);
            return outcome;
        }
    }
    report.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    for (const RunSummary& run : report.runs)
        outcome.gamesPlayed += static_cast<int>(run.games.size());
    outcome.partial = StopRequested(options);
    std::string note;
    if (outcome.partial) {
        std::string played;
        for (const RunSummary& run : report.runs)
            if (!run.games.empty())
                played += (played.empty() ? "" : "; ") +
                          (run.settingsFile.empty() ? std::string("shipped settings") : run.settingsFile) +
                          ": " + SeedRange(options.seed, static_cast<int>(run.games.size()));
        note = "Partial report: stopped after " + std::to_string(outcome.gamesPlayed) + " of " +
               std::to_string(outcome.gamesAsked) + " games" +
               (comparing && report.runs.size() < 2 ? ", before the compared settings" : "") +
               (played.empty() ? "" : " (" + played + ")") + ".";
    }
    outcome.written = WriteReport(options.directory, report, outcome, note, error);
    log.Say(outcome.gamesPlayed);
    if (const std::string warning = GivenUpWarning(report.runs); !warning.empty())
        Engine::Log::Warning(warning);
    return outcome;
}

} // namespace Tools::Report
