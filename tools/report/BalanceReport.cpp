#include "tools/report/BalanceReport.h"

#include "content/shop/BallSetShopItems.h"
#include "engine/prefs/AtomicFile.h"
#include "tools/play/HeadlessSession.h"
#include "tools/replay/Fingerprints.h"
#include "tools/replay/ReplayFile.h"
#include "tools/report/ReportPage.h"
#include "tools/report/ReportWorkers.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <ostream>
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

Play::GameRecord PlayOne(const ReportOptions& options, const std::filesystem::path& settings, int index,
                         const std::filesystem::path& replayFile = {}) {
    Play::SessionOptions session;
    session.record = !replayFile.empty();
    session.seed = options.seed + static_cast<std::uint64_t>(index);
    session.settingsFile = settings;
    session.level = options.level;
    session.maxGameSeconds = reportGameLimitSeconds;
    Play::HeadlessSession run(session);
    if (auto record = run.PlayGame()) {
        if (session.record) {
            std::string error;
            if (!Replay::WriteReplayFile(replayFile, run.Recording(), error))
                throw std::runtime_error(error);
        }
        return *record;
    }
    if (run.Abandoned())
        return *run.Abandoned();
    // The scene could not run at all: counted as a game that ended at once.
    Play::GameRecord nothing;
    nothing.game = 1;
    nothing.cause = Play::GameEndCause::TimeLimit;
    return nothing;
}

bool PlayRun(const ReportOptions& options, const std::filesystem::path& settings, Progress& progress,
             std::vector<Play::GameRecord>& games, std::string& error) {
    const int jobs = options.jobs > 0 ? options.jobs : DefaultJobs();
    return PlayGames(
        options.games, jobs, [&](int index) { return PlayOne(options, settings, index); },
        [&] { progress.GameDone(); }, games, error);
}

/// Lists the games far from the rest and the best scores, and writes their replays into DIR/replays (on
/// the workers too: a replay is the game played once more, recorded).
bool FlagGames(const ReportOptions& options, const std::filesystem::path& settings, const std::string& prefix,
               RunSummary& run, std::string& error) {
    run.farOut.clear();
    run.best.clear();
    for (const int index : FarOutGames(run.games, flaggedGames))
        run.farOut.push_back({index, options.seed + static_cast<std::uint64_t>(index), {}});
    for (const int index : BestScoreGames(run.games, flaggedGames))
        run.best.push_back({index, options.seed + static_cast<std::uint64_t>(index), {}});
    std::vector<int> toRecord;
    for (auto* list : {&run.farOut, &run.best})
        for (FlaggedGame& game : *list) {
            game.replay = "replays/" + prefix + "seed-" + std::to_string(game.seed) + ".replay";
            if (std::find(toRecord.begin(), toRecord.end(), game.index) == toRecord.end())
                toRecord.push_back(game.index);
        }
    if (toRecord.empty())
        return true;
    std::error_code ec;
    std::filesystem::create_directories(options.directory / "replays", ec);
    if (ec) {
        error = "cannot make " + (options.directory / "replays").string() + ": " + ec.message();
        return false;
    }
    std::vector<Play::GameRecord> replayed;
    const int jobs = options.jobs > 0 ? options.jobs : DefaultJobs();
    if (!PlayGames(
            static_cast<int>(toRecord.size()), jobs,
            [&](int i) {
                const int index = toRecord[static_cast<std::size_t>(i)];
                return PlayOne(options, settings, index,
                               options.directory / "replays" /
                                   (prefix + "seed-" +
                                    std::to_string(options.seed + static_cast<std::uint64_t>(index)) +
                                    ".replay"));
            },
            [] {}, replayed, error)) {
        error = "cannot write the replays of the flagged games: " + error;
        return false;
    }
    for (std::size_t i = 0; i < toRecord.size(); ++i)
        if (!replayed[i].SameOutcome(run.games[static_cast<std::size_t>(toRecord[i])])) {
            error = "the replay of seed " +
                    std::to_string(options.seed + static_cast<std::uint64_t>(toRecord[i])) +
                    " did not play as the report's game did";
            return false;
        }
    return true;
}

/// Replaces report.html and report.json together: both are written in full beside their old copies before
/// either is renamed into place, so a full disk or a failed write leaves the old pair as it was.
bool WriteReport(const std::filesystem::path& directory, const Report& report, std::string& error) {
    std::vector<Engine::PendingFile> files;
    files.reserve(2);
    try {
        files.emplace_back(directory / "report.html", ReportHtml(report));
        if (files.back().Error().empty())
            files.emplace_back(directory / "report.json", ReportJson(report));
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

} // namespace

bool MakeBalanceReport(const ReportOptions& options, std::ostream& progressOut, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(options.directory, ec);
    if (ec) {
        error = "cannot make the report directory " + options.directory.string() + ": " + ec.message();
        return false;
    }
    const auto started = Clock::now();
    const bool comparing = !options.compareSettings.empty();
    Progress progress(progressOut, options.games * (comparing ? 2 : 1), options.terminal);
    Report report;
    report.gamesPerRun = options.games;
    report.seed = options.seed;
    report.player = Play::AutoPlayerLevelName(options.level);
    report.build = Replay::BuildFingerprint();
    const auto sets = ShopSets();
    report.jobs = options.jobs > 0 ? options.jobs : DefaultJobs();
    std::vector<std::filesystem::path> runs{options.settingsFile};
    if (comparing)
        runs.push_back(options.compareSettings);
    for (const std::filesystem::path& settings : runs) {
        std::vector<Play::GameRecord> games;
        if (!PlayRun(options, settings, progress, games, error))
            return false;
        report.runs.push_back(SummarizeRun(settings.string(), std::move(games), sets));
        if (!FlagGames(options, settings, report.runs.size() == 1 ? "" : "compared-", report.runs.back(),
                       error))
            return false;
    }
    report.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    return WriteReport(options.directory, report, error);
}

} // namespace Tools::Report
