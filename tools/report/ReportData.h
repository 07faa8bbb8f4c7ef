#pragma once
// ReportData: the figures of a balancing report, worked out from the records of the games played.

#include "tools/play/GameRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tools::Report {

/// One figure of a game (score, shots, ...), as the report names it.
struct ReportMetric {
    const char* key;   ///< in report.json
    const char* title; ///< on the page
    double (*Of)(const Play::GameRecord&);
};
/// Score, shots, explosions, coins earned, game length, in the report's order.
const std::vector<ReportMetric>& ReportMetrics();

struct MetricSummary {
    double mean = 0, median = 0, min = 0, max = 0, p10 = 0, p90 = 0;
};

/// Counts in equal bins from `from` (included) to `to` (excluded, the last bin includes it).
struct Histogram {
    double from = 0, to = 0;
    std::vector<int> counts;
    double BinWidth() const {
        return counts.empty() ? 0.0 : (to - from) / static_cast<double>(counts.size());
    }
};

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

/// Everything the report shows of one settings file.
struct RunSummary {
    std::string settingsFile; ///< as given; empty for the shipped settings
    std::vector<Play::GameRecord> games;
    std::vector<MetricSummary> summaries; ///< one per ReportMetrics() entry
    std::vector<ShopSetCost> shop;
    std::vector<CauseShare> causes; ///< every cause, also those no game ended by
};

/// The seeds `games` games from `first` play, as the report shows them: "seeds 5 to 7", or, where the
/// seeds run past the largest one and wrap to 0 as they are played, "seeds 18446744073709551615 and 0 to 1".
std::string SeedRange(std::uint64_t first, int games);

MetricSummary Summarize(std::vector<double> values);
/// Bins that suit the values: whole-number bins for whole-number figures, at most `maxBins` of them, over
/// the range [min, max] (or over the given range, to draw two runs on the same axis).
Histogram MakeHistogram(const std::vector<double>& values, double from, double to, int maxBins, bool whole);
std::vector<ShopSetCost> ShopCosts(const std::vector<Play::GameRecord>& games,
                                   const std::vector<std::pair<std::string, int>>& sets);
RunSummary SummarizeRun(std::string settingsFile, std::vector<Play::GameRecord> games,
                        const std::vector<std::pair<std::string, int>>& shopSets);

} // namespace Tools::Report
