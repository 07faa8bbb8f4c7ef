#pragma once
// ReportData: the figures of a balancing report, worked out from the records of the games played.

#include "tools/play/GameRecord.h"
#include "tools/report/ReportStatistics.h"
#include "tools/report/SettingsSweep.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Tools::Report {

/// One figure of a game (score, shots, ...), as the report names it.
struct ReportMetric {
    const char* key;   ///< in report.json
    const char* title; ///< on the page
    double (*Of)(const Play::GameRecord&);
};
/// Score, shots, merges, explosions, coins, refills, grey balls, balls left and game length, in the
/// report's order; the game length (the one figure that is not a whole number) comes last.
const std::vector<ReportMetric>& ReportMetrics();

/// A shop set and how many games it takes to afford it.
struct ShopSetCost {
    std::string name;
    int price = 0;
    /// Games at the mean coins per game (price / mean, rounded up); -1 when the games earn no coins.
    int gamesAtMeanRate = -1;
    /// Games played in order until their coins add up to the price; -1 when these games never get there.
    int gamesInOrder = -1;
};

struct CauseShare {
    std::string cause;
    int games = 0;
    double share = 0; ///< 0 to 1
};

/// Balls on the board at one shot, over the games that fired it.
struct BoardPoint {
    int shot = 0; ///< 1 for the first shot
    int games = 0;
    double median = 0, p90 = 0;
};

/// A game ended by running dry with at most this many balls on the board had nearly emptied it; with at
/// least crowdedBoardBalls it was lost to a crowded board.
constexpr int nearlyEmptyBoardBalls = 5;
constexpr int crowdedBoardBalls = 20;
/// How the game ended, as "How games ended" names it: running dry with the board nearly empty, with
/// balls left, or crowded; given up at the game-length bound; ended from the menu.
std::string EndingOf(const Play::GameRecord& game);
/// Every ending EndingOf names, in the report's order.
const std::vector<std::string>& Endings();
/// What a last shot can have done (GameRecord::lastShot), in the report's order.
const std::vector<std::string>& LastShotOutcomes();

/// A game the report lists for the designer to watch.
struct FlaggedGame {
    int index = 0;          ///< into RunSummary::games
    std::uint64_t seed = 0; ///< the seed that plays it again
    std::string replay;     ///< its replay, relative to the report's directory; empty when it was not written
};

/// Games whose shots or length are far out from the rest (beyond the third quartile by three times the
/// spread between the quartiles), the farthest first, at most `limit`.
std::vector<int> FarOutGames(const std::vector<Play::GameRecord>& games, std::size_t limit);
/// The games of the best scores, best first (the earlier game first among equals), at most `limit`.
std::vector<int> BestScoreGames(const std::vector<Play::GameRecord>& games, std::size_t limit);

/// The games that FarOutGames and BestScoreGames could list once more games are added to these: those among
/// the `limit` most shots, the `limit` longest and the `limit` best scores (the earlier game first among
/// equals), in game order. Whatever the other games, a game not in here is listed by neither, but for the
/// rare game whose distance rounds to that of one with more shots or a greater length (see FarOutGames).
std::vector<int> FlagCandidates(const std::vector<Play::GameRecord>& games, std::size_t limit);

/// The games of one process that could still be listed, as games are added to it one by one in game order:
/// FlagCandidates of the games still in. A game that drops out can never come back in, however many games
/// follow, so a process keeps the recordings of these and no others.
class FlagCandidateSet {
public:
    explicit FlagCandidateSet(std::size_t eachList) : limit(eachList) {}
    /// Adds game `index` (after every game added before it); returns the games that dropped out, `index`
    /// itself among them when it is not a candidate.
    std::vector<int> Add(int index, const Play::GameRecord& game);
    /// The games in, in game order.
    const std::vector<int>& Games() const { return indices; }

private:
    std::size_t limit;
    std::vector<int> indices;
    std::vector<Play::GameRecord> games;
};

/// Everything the report shows of one settings file.
struct RunSummary {
    std::string settingsFile;             ///< as given; empty for the shipped settings
    std::string label;                    ///< how the page names the run; empty: by its settings file
    std::vector<std::string> sweepValues; ///< in a sweep: the value of each swept setting
    std::vector<Play::GameRecord> games;
    std::vector<MetricSummary> summaries; ///< one per ReportMetrics() entry
    std::vector<ShopSetCost> shop;
    std::vector<CauseShare> causes;    ///< every ending (Endings()), also those no game had
    std::vector<CauseShare> lastShots; ///< every last-shot outcome, also those no game had
    /// Shot by shot while at least a tenth of the games (and at least two) were still being played.
    std::vector<BoardPoint> board;
    std::vector<FlaggedGame> farOut; ///< see FarOutGames
    std::vector<FlaggedGame> best;   ///< see BestScoreGames
};

/// A whole report: its runs and how they were played.
struct Report {
    int gamesPerRun = 0;
    std::uint64_t seed = 1;
    std::string player;            ///< "simple" or "smart"
    int simulation = 0;            ///< the game's simulation version (Replay::SimulationVersion)
    double wallSeconds = 0.0;      ///< time taken to play every run (on the page only: it differs every time)
    int jobs = 1;                  ///< worker processes that played the games (on the page only)
    std::vector<RunSummary> runs;  ///< the settings, then the compared settings (when given); or the sweep's
                                   ///< points, the last axis's values the inner loop
    std::vector<SweepAxis> sweeps; ///< the swept settings, when the report is a sweep
};

/// A sweep value as a position on a chart's x axis: the number it is when every value of the axis is a
/// number, otherwise its place among the values (0 for the first).
double SweepPosition(const SweepAxis& axis, std::size_t index);

/// One figure at one value of a sweep's first setting.
struct SweepPoint {
    double x = 0; ///< SweepPosition of the value
    double median = 0, mean = 0;
};
/// The median and mean of figure `metric` (into ReportMetrics()) at every value of the first swept
/// setting, in the order of its values, with the second setting (when there are two) at its value `inner`.
/// `runs` are the sweep's points as Report::runs holds them (the last axis's values the inner loop).
std::vector<SweepPoint> SweepLine(const std::vector<RunSummary>& runs, const std::vector<SweepAxis>& sweeps,
                                  std::size_t metric, std::size_t inner);
/// The lowest and highest median of figure `metric` over the runs (a heat map's ends); 0 and 0 for none.
std::pair<double, double> MedianRange(const std::vector<RunSummary>& runs, std::size_t metric);

/// The seeds `games` games from `first` play, as the report shows them: "seeds 5 to 7", or, where the
/// seeds run past the largest one and wrap to 0 as they are played, "seeds 18446744073709551615 and 0 to 1".
std::string SeedRange(std::uint64_t first, int games);

/// The one line that tells the designer how many games did not end within the game-length bound (an hour
/// of game time) and were given up, with the count of each run that had some when there are several runs;
/// empty when every game ended.
std::string GivenUpWarning(const std::vector<RunSummary>& runs);

/// The median and the 90th percentile of the balls on the board at each shot (see RunSummary::board).
std::vector<BoardPoint> BoardCurve(const std::vector<Play::GameRecord>& games);

std::vector<ShopSetCost> ShopCosts(const std::vector<Play::GameRecord>& games,
                                   const std::vector<std::pair<std::string, int>>& sets);
RunSummary SummarizeRun(std::string settingsFile, std::vector<Play::GameRecord> games,
                        const std::vector<std::pair<std::string, int>>& shopSets);

} // namespace Tools::Report
