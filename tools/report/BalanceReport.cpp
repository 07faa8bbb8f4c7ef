#include "tools/report/BalanceReport.h"

#include "content/shop/BallSetShopItems.h"
#include "tools/play/HeadlessSession.h"
#include "tools/replay/SimulationVersion.h"
#include "tools/report/ReportPage.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <ostream>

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

std::vector<Play::GameRecord> PlayRun(const ReportOptions& options, const std::filesystem::path& settings,
                                      Progress& progress) {
    std::vector<Play::GameRecord> games;
    for (int i = 0; i < options.games; ++i) {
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
        progress.GameDone();
    }
    return games;
}

bool WriteText(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        error = "cannot write " + file.string();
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
    report.simulation = Replay::SimulationVersion;
    const auto sets = ShopSets();
    report.runs.push_back(
        SummarizeRun(options.settingsFile.string(), PlayRun(options, options.settingsFile, progress), sets));
    if (comparing)
        report.runs.push_back(SummarizeRun(options.compareSettings.string(),
                                           PlayRun(options, options.compareSettings, progress), sets));
    report.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    return WriteText(options.directory / "report.html", ReportHtml(report), error) &&
           WriteText(options.directory / "report.json", ReportJson(report), error);
}

} // namespace Tools::Report
