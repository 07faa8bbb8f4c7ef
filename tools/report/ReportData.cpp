#include "tools/report/ReportData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace Tools::Report {

const std::vector<ReportMetric>& ReportMetrics() {
    static const std::vector<ReportMetric> metrics{
        {"score", "Score", [](const Play::GameRecord& g) { return static_cast<double>(g.score); }},
        {"shots", "Shots", [](const Play::GameRecord& g) { return static_cast<double>(g.shots); }},
        {"explosions", "Explosions",
         [](const Play::GameRecord& g) { return static_cast<double>(g.explosions); }},
        {"coins", "Coins earned", [](const Play::GameRecord& g) { return static_cast<double>(g.coins); }},
        {"seconds", "Game length (seconds)", [](const Play::GameRecord& g) { return g.seconds; }},
    };
    return metrics;
}

namespace {
double Quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty())
        return 0.0;
    const double position = q * static_cast<double>(sorted.size() - 1);
    const auto low = static_cast<std::size_t>(std::floor(position));
    const std::size_t high = std::min(low + 1, sorted.size() - 1);
    const double fraction = position - static_cast<double>(low);
    return sorted[low] + (sorted[high] - sorted[low]) * fraction;
}
} // namespace

std::string SeedRange(std::uint64_t first, int games) {
    const std::uint64_t count = games > 0 ? static_cast<std::uint64_t>(games) : 1;
    // Unsigned arithmetic wraps, as the seeds of the games do.
    const std::uint64_t last = first + (count - 1);
    if (count == 1)
        return "seed " + std::to_string(first);
    if (last >= first)
        return "seeds " + std::to_string(first) + " to " + std::to_string(last);
    const std::string head = first == UINT64_MAX
                                 ? std::to_string(first)
                                 : std::to_string(first) + " to " + std::to_string(UINT64_MAX);
    const std::string tail = last == 0 ? "0" : "0 to " + std::to_string(last);
    return "seeds " + head + " and " + tail;
}

MetricSummary Summarize(std::vector<double> values) {
    MetricSummary summary;
    if (values.empty())
        return summary;
    std::sort(values.begin(), values.end());
    summary.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    summary.median = Quantile(values, 0.5);
    summary.min = values.front();
    summary.max = values.back();
    summary.p10 = Quantile(values, 0.1);
    summary.p90 = Quantile(values, 0.9);
    return summary;
}

Histogram MakeHistogram(const std::vector<double>& values, double from, double to, int maxBins, bool whole) {
    Histogram histogram;
    maxBins = std::max(maxBins, 1);
    if (whole) {
        from = std::floor(from);
        to = std::floor(to) + 1.0; // bins [n, n + width): the largest value needs its own
        const double span = to - from;
        const double width = std::max(1.0, std::ceil(span / maxBins));
        histogram.counts.assign(static_cast<std::size_t>(std::max(1.0, std::ceil(span / width))), 0);
        to = from + width * static_cast<double>(histogram.counts.size());
    } else {
        if (!(to > from))
            to = from + 1.0;
        histogram.counts.assign(static_cast<std::size_t>(maxBins), 0);
    }
    histogram.from = from;
    histogram.to = to;
    const double width = histogram.BinWidth();
    for (const double value : values) {
        auto bin = static_cast<long long>(std::floor((value - from) / width));
        bin = std::clamp(bin, 0LL, static_cast<long long>(histogram.counts.size()) - 1);
        ++histogram.counts[static_cast<std::size_t>(bin)];
    }
    return histogram;
}

std::vector<ShopSetCost> ShopCosts(const std::vector<Play::GameRecord>& games,
                                   const std::vector<std::pair<std::string, int>>& sets) {
    double total = 0.0;
    for (const Play::GameRecord& game : games)
        total += game.coins;
    const double mean = games.empty() ? 0.0 : total / static_cast<double>(games.size());
    std::vector<ShopSetCost> costs;
    for (const auto& [name, price] : sets) {
        ShopSetCost cost;
        cost.name = name;
        cost.price = price;
        if (price <= 0)
            cost.gamesAtMeanRate = cost.gamesInOrder = 0;
        else {
            if (mean > 0.0)
                cost.gamesAtMeanRate = static_cast<int>(std::ceil(price / mean));
            long long sum = 0;
            for (std::size_t i = 0; i < games.size(); ++i) {
                sum += std::max(0, games[i].coins);
                if (sum >= price) {
                    cost.gamesInOrder = static_cast<int>(i + 1);
                    break;
                }
            }
        }
        costs.push_back(cost);
    }
    return costs;
}

RunSummary SummarizeRun(std::string settingsFile, std::vector<Play::GameRecord> games,
                        const std::vector<std::pair<std::string, int>>& shopSets) {
    RunSummary run;
    run.settingsFile = std::move(settingsFile);
    for (const ReportMetric& metric : ReportMetrics()) {
        std::vector<double> values;
        for (const Play::GameRecord& game : games)
            values.push_back(metric.Of(game));
        run.summaries.push_back(Summarize(std::move(values)));
    }
    run.shop = ShopCosts(games, shopSets);
    for (const Play::GameEndCause cause :
         {Play::GameEndCause::OutOfBalls, Play::GameEndCause::Menu, Play::GameEndCause::TimeLimit}) {
        CauseShare share;
        share.cause = Play::GameEndCauseName(cause);
        for (const Play::GameRecord& game : games)
            share.games += game.cause == cause ? 1 : 0;
        share.share =
            games.empty() ? 0.0 : static_cast<double>(share.games) / static_cast<double>(games.size());
        run.causes.push_back(share);
    }
    run.games = std::move(games);
    return run;
}

} // namespace Tools::Report
