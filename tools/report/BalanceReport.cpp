#include "tools/report/BalanceReport.h"

#include "content/shop/BallSetShopItems.h"
#include "engine/prefs/AtomicFile.h"
#include "tools/play/HeadlessSession.h"
#include "tools/replay/SimulationVersion.h"
#include "tools/report/ReportPage.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

namespace Tools::Report {

namespace {

using Clock = std::chrono::steady_clock;

// Headless games of the demo players end in a few minutes of game time; one that runs for an hour is stuck.
constexpr double reportGameLimitSeconds = 3600.0;

std::vector<std::pair<std::string, int>> ShopSets() {
    std::vector<std::pair<std::string, int>> sets;
    for (const auto* item : Content::BallSetShopItems::Get().Items())
        sets.emplace_back(item->ItemName(), item->Price());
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

bool StopRequested(const ReportOptions& options) {
    return options.stopRequested && options.stopRequested();
}

/// The games of one settings file, up to a stop request.
std::vector<Play::GameRecord> PlayRun(const ReportOptions& options, const std::filesystem::path& settings,
                                      Progress& progress) {
    std::vector<Play::GameRecord> games;
    for (int i = 0; i < options.games && !StopRequested(options); ++i) {
        Play::SessionOptions session;
        session.seed = options.seed + static_cast<std::uint64_t>(i);
        session.settingsFile = settings;
        session.level = options.level;
        session.maxGameSeconds = reportGameLimitSeconds;
        Play::HeadlessSession run(session);
        if (auto record = run.PlayGame())
            games.push_back(*record);
        else if (run.Abandoned())
            games.push_back(*run.Abandoned());
        else if (StopRequested(options))
            break; // cut short by the stop: not a game of the report
        progress.GameDone();
    }
    return games;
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
/// either is renamed into place, so a full disk or a failed write leaves the old pair as it was.
bool WriteReport(const std::filesystem::path& directory, const std::string& html, const std::string& json,
                 std::string& error) {
    std::vector<Engine::PendingFile> files;
    files.reserve(2);
    files.emplace_back(directory / "report.html", html);
    if (files.back().Error().empty())
        files.emplace_back(directory / "report.json", json);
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
    report.runs.push_back(
        SummarizeRun(options.settingsFile.string(), PlayRun(options, options.settingsFile, progress), sets));
    if (comparing && !StopRequested(options))
        report.runs.push_back(SummarizeRun(options.compareSettings.string(),
                                           PlayRun(options, options.compareSettings, progress), sets));
    report.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    for (const RunSummary& run : report.runs)
        outcome.gamesPlayed += static_cast<int>(run.games.size());
    outcome.partial = StopRequested(options);
    std::string html, json;
    try {
        html = ReportHtml(report);
        json = ReportJson(report);
    } catch (const std::exception& exception) {
        error = "cannot write the report to " + options.directory.string() + ": " + exception.what();
        return outcome;
    }
    if (outcome.partial) {
        std::string played;
        for (const RunSummary& run : report.runs)
            if (!run.games.empty())
                played += (played.empty() ? "" : "; ") +
                          (run.settingsFile.empty() ? std::string("shipped settings") : run.settingsFile) +
                          ": " + SeedRange(options.seed, static_cast<int>(run.games.size()));
        const std::string note =
            "Partial report: stopped after " + std::to_string(outcome.gamesPlayed) + " of " +
            std::to_string(outcome.gamesAsked) + " games" +
            (comparing && report.runs.size() < 2 ? ", before the compared settings" : "") +
            (played.empty() ? "" : " (" + played + ")") + ".";
        html = MarkPartialHtml(std::move(html), note);
        json = MarkPartialJson(json, note, outcome.gamesPlayed, outcome.gamesAsked);
    }
    outcome.written = WriteReport(options.directory, html, json, error);
    return outcome;
}

} // namespace Tools::Report
