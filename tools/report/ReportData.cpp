/*
 * Turns the records of played games into the figures, shares, curves and warnings of the report.
 * SummarizeRun is the centre: it runs one settings file's games through the metrics, shop costs,
 * endings, last shots and board curve, and the sweep and range functions then read the resulting
 * RunSummary objects. Another group ranks games by how far out they are or by score, and
 * FlagCandidateSet does so while games are still arriving. Endings, outcomes and metrics live in
 * fixed tables whose order other code relies on.
 */
#include "tools/report/ReportData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numeric>

namespace Tools::Report {

// The order is part of the contract: RunSummary::summaries follows it, callers address a metric by
// its position, and HistogramSvg takes the last entry to be the one that is not whole. The table
// is built on the first call and lives until the program ends, so references to it stay valid.
const std::vector<ReportMetric>& ReportMetrics() {
    static const std::vector<ReportMetric> metrics{
        {"score", "Score", [](const Play::GameRecord& g) { return static_cast<double>(g.score); }},
        {"shots", "Shots", [](const Play::GameRecord& g) { return static_cast<double>(g.shots); }},
        {"merges", "Merges", [](const Play::GameRecord& g) { return static_cast<double>(g.merges); }},
        {"explosions", "Explosions",
         [](const Play::GameRecord& g) { return static_cast<double>(g.explosions); }},
        {"coinsSpawned", "Coins spawned",
         [](const Play::GameRecord& g) { return static_cast<double>(g.coinsSpawned); }},
        {"coinsCollected", "Coins collected",
         [](const Play::GameRecord& g) { return static_cast<double>(g.coinsCollected); }},
        {"coins", "Coins earned", [](const Play::GameRecord& g) { return static_cast<double>(g.coins); }},
        {"refillFromCoins", "Balls refilled by coins",
         [](const Play::GameRecord& g) { return static_cast<double>(g.refillFromCoins); }},
        {"refillFromExplosions", "Balls refilled by explosions",
         [](const Play::GameRecord& g) { return static_cast<double>(g.refillFromExplosions); }},
        {"greyShot", "Grey balls fired",
         [](const Play::GameRecord& g) { return static_cast<double>(g.greyShot); }},
        {"greyHits", "Grey balls that hit a ball",
         [](const Play::GameRecord& g) { return static_cast<double>(g.greyHits); }},
        {"greyDestroyed", "Balls grey balls destroyed",
         [](const Play::GameRecord& g) { return static_cast<double>(g.greyDestroyed); }},
        {"greyDestroyedScore", "Levels grey balls destroyed",
         [](const Play::GameRecord& g) { return static_cast<double>(g.greyDestroyedScore); }},
        {"ballsAtEnd", "Balls on the board at the end",
         [](const Play::GameRecord& g) { return static_cast<double>(g.ballsAtEnd); }},
        {"seconds", "Game length (seconds)", [](const Play::GameRecord& g) { return g.seconds; }},
    };
    return metrics;
}

// The text returned must equal an entry of Endings() exactly, because Shares counts games by
// comparing strings; a wording changed in one place only would count as zero.
std::string EndingOf(const Play::GameRecord& game) {
    switch (game.cause) {
    case Play::GameEndCause::TimeLimit:
        return "given up at the game-length bound";
    case Play::GameEndCause::Menu:
        return "ended from the menu";
    case Play::GameEndCause::OutOfBalls:
    // Any other cause is also sorted by the balls left. Both bounds belong to the outer groups: if
    // they were 5 and 20, a game with 5 balls would be nearly empty, 6 to 19 the middle group, and
    // 20 crowded.
    default:
        if (game.ballsAtEnd <= nearlyEmptyBoardBalls)
            return Endings()[0];
        return game.ballsAtEnd >= crowdedBoardBalls ? Endings()[2] : Endings()[1];
    }
}

// EndingOf picks entries 0 to 2 by position and GivenUpWarning entry 3, so new endings belong at
// the end.
const std::vector<std::string>& Endings() {
    static const std::vector<std::string> endings{
        "out of balls, board nearly empty (" + std::to_string(nearlyEmptyBoardBalls) + " balls or fewer)",
        "out of balls, " + std::to_string(nearlyEmptyBoardBalls + 1) + " to " +
            std::to_string(crowdedBoardBalls - 1) + " balls on the board",
        "out of balls, board crowded (" + std::to_string(crowdedBoardBalls) + " balls or more)",
        "given up at the game-length bound",
        "ended from the menu",
    };
    return endings;
}

// These must match the text in GameRecord::lastShot. A game with any other text is counted in no
// row, and the shares then add up to less than 1.
const std::vector<std::string>& LastShotOutcomes() {
    static const std::vector<std::string> outcomes{"explosion", "merge", "grey hit", "nothing"};
    return outcomes;
}

std::vector<BoardPoint> BoardCurve(const std::vector<Play::GameRecord>& games) {
    std::vector<BoardPoint> curve;
    // A tenth of the games, rounded up, but at least two: 100 games need 10, 101 need 11, and 5
    // need 2. This keeps a few very long games from drawing the tail of the curve alone; a single
    // game gives no curve.
    const auto least = std::max<std::size_t>(2, (games.size() + 9) / 10);
    for (std::size_t shot = 0;; ++shot) {
        std::vector<double> balls;
        for (const Play::GameRecord& game : games)
            if (shot < game.boardBalls.size())
                balls.push_back(game.boardBalls[shot]);
        // The number of games still running never rises with the shot, so the first thin shot ends
        // the curve. This is also the loop's only way out, and it is reached at the latest when
        // every game has run out.
        if (balls.size() < least)
            break;
        std::sort(balls.begin(), balls.end());
        curve.push_back({static_cast<int>(shot + 1), static_cast<int>(balls.size()), Quantile(balls, 0.5),
                         Quantile(balls, 0.9)});
    }
    return curve;
}

// Returns positions in `games`, farthest first, and nothing when no game passes the fence. The
// distance is counted from the upper quartile, so a listed game has one above 3.
std::vector<int> FarOutGames(const std::vector<Play::GameRecord>& games, std::size_t limit) {
    // How far out a game is: its distance beyond the fence in spreads, the larger of shots and length.
    std::vector<double> distance(games.size(), 0.0);
    // The plus sign turns each lambda into a plain function pointer, giving the list the single
    // element type that the loop needs.
    for (const auto Of : {+[](const Play::GameRecord& g) { return static_cast<double>(g.shots); },
                          +[](const Play::GameRecord& g) { return g.seconds; }}) {
        std::vector<double> values;
        for (const Play::GameRecord& game : games)
            values.push_back(Of(game));
        std::sort(values.begin(), values.end());
        const double q1 = Quantile(values, 0.25), q3 = Quantile(values, 0.75);
        // The floor avoids a division by zero when the quartiles are equal; any game clearly above
        // them then counts as far out. In the usual case, quartiles of 20 and 30 put the fence at
        // 60, and a game of 70 gets the distance (70 - 30) / 10 = 4.
        const double spread = std::max(q3 - q1, 1e-9);
        const double fence = q3 + 3.0 * spread;
        for (std::size_t i = 0; i < games.size(); ++i)
            if (Of(games[i]) > fence)
                distance[i] = std::max(distance[i], (Of(games[i]) - q3) / spread);
    }
    std::vector<int> far;
    for (std::size_t i = 0; i < games.size(); ++i)
        if (distance[i] > 0.0)
            far.push_back(static_cast<int>(i));
    // A stable sort keeps equal games in playing order, which makes the cut below repeatable.
    std::stable_sort(far.begin(), far.end(), [&](int a, int b) {
        return distance[static_cast<std::size_t>(a)] > distance[static_cast<std::size_t>(b)];
    });
    if (far.size() > limit)
        far.resize(limit);
    return far;
}

// Equal scores keep playing order, so the earlier game wins the last place in the list.
std::vector<int> BestScoreGames(const std::vector<Play::GameRecord>& games, std::size_t limit) {
    std::vector<int> best(games.size());
    for (std::size_t i = 0; i < games.size(); ++i)
        best[i] = static_cast<int>(i);
    std::stable_sort(best.begin(), best.end(), [&](int a, int b) {
        return games[static_cast<std::size_t>(a)].score > games[static_cast<std::size_t>(b)].score;
    });
    if (best.size() > limit)
        best.resize(limit);
    return best;
}

// Gathers every game that FarOutGames or BestScoreGames could list with the same limit. Quartiles
// move as games are added, but the order by shots or by length does not, and a game in the far-out
// list is always among the first `limit` in one of the two. A game behind `limit` others in all
// three orders can therefore never return. The result is in ascending position, without
// duplicates.
std::vector<int> FlagCandidates(const std::vector<Play::GameRecord>& games, std::size_t limit) {
    std::vector<bool> kept(games.size(), false);
    for (const auto Of : {+[](const Play::GameRecord& g) { return static_cast<double>(g.shots); },
                          +[](const Play::GameRecord& g) { return g.seconds; },
                          +[](const Play::GameRecord& g) { return static_cast<double>(g.score); }}) {
        std::vector<int> order(games.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return Of(games[static_cast<std::size_t>(a)]) > Of(games[static_cast<std::size_t>(b)]);
        });
        for (std::size_t i = 0; i < std::min(limit, order.size()); ++i)
            kept[static_cast<std::size_t>(order[i])] = true;
    }
    std::vector<int> candidates;
    for (std::size_t i = 0; i < games.size(); ++i)
        if (kept[i])
            candidates.push_back(static_cast<int>(i));
    return candidates;
}

// Keeps at most three times `limit` games, so the cost of each call does not grow with the number
// played. Games must arrive in ascending index, since ties are settled by position. The new game
// can be in the returned list itself.
std::vector<int> FlagCandidateSet::Add(int index, const Play::GameRecord& game) {
    indices.push_back(index);
    games.push_back(game);
    std::vector<bool> stays(indices.size(), false);
    // FlagCandidates returns positions in the kept list, not game indices; `indices` translates
    // them back.
    for (const int position : FlagCandidates(games, limit))
        stays[static_cast<std::size_t>(position)] = true;
    std::vector<int> dropped;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (stays[i]) {
            indices[kept] = indices[i];
            games[kept] = std::move(games[i]);
            ++kept;
        } else
            dropped.push_back(indices[i]);
    indices.resize(kept);
    games.resize(kept);
    return dropped;
}

namespace {
// Gives one row per name in the order of `names`, including names no game matches, so that the
// rows of different runs line up.
std::vector<CauseShare> Shares(const std::vector<Play::GameRecord>& games,
                               const std::vector<std::string>& names,
                               std::string (*Of)(const Play::GameRecord&)) {
    std::vector<CauseShare> shares;
    for (const std::string& name : names) {
        CauseShare share;
        share.cause = name;
        for (const Play::GameRecord& game : games)
            share.games += Of(game) == name ? 1 : 0;
        share.share =
            games.empty() ? 0.0 : static_cast<double>(share.games) / static_cast<double>(games.size());
        shares.push_back(share);
    }
    return shares;
}
} // namespace

// A count of zero or less is described as one seed. Seed 5 with 3 games gives "seeds 5 to 7".
std::string SeedRange(std::uint64_t first, int games) {
    const std::uint64_t count = games > 0 ? static_cast<std::uint64_t>(games) : 1;
    // Unsigned arithmetic wraps, as the seeds of the games do.
    const std::uint64_t last = first + (count - 1);
    if (count == 1)
        return "seed " + std::to_string(first);
    if (last >= first)
        return "seeds " + std::to_string(first) + " to " + std::to_string(last);
    // The range passed the largest seed and went on from 0, so it is told in two parts. Starting
    // at the largest seed with 3 games, `last` is 1: the head is that single seed and the tail is
    // "0 to 1".
    const std::string head = first == UINT64_MAX
                                 ? std::to_string(first)
                                 : std::to_string(first) + " to " + std::to_string(UINT64_MAX);
    const std::string tail = last == 0 ? "0" : "0 to " + std::to_string(last);
    return "seeds " + head + " and " + tail;
}

// Returns an empty text when every game ended by itself or from the menu, so callers can test for
// that.
std::string GivenUpWarning(const std::vector<RunSummary>& runs) {
    int givenUp = 0, played = 0;
    std::string each;
    for (const RunSummary& run : runs) {
        const int count = static_cast<int>(
            std::count_if(run.games.begin(), run.games.end(), [](const Play::GameRecord& game) {
                return game.cause == Play::GameEndCause::TimeLimit;
            }));
        givenUp += count;
        played += static_cast<int>(run.games.size());
        // The breakdown appears only when there are several runs, and names just those with such
        // games, by label first, then by settings file.
        if (count > 0 && runs.size() > 1)
            each += (each.empty() ? "" : "; ") +
                    (!run.label.empty()         ? run.label
                     : run.settingsFile.empty() ? std::string("shipped settings")
                                                : run.settingsFile) +
                    ": " + std::to_string(count);
    }
    if (givenUp == 0)
        return {};
    return std::to_string(givenUp) + " of " + std::to_string(played) +
           " report games did not end within an " + "hour of game time" +
           (each.empty() ? "" : " (" + each + ")") + " and count as \"" + Endings()[3] + "\"";
}

double SweepPosition(const SweepAxis& axis, std::size_t index) {
    // A value that reads as no number, or as one no chart can place (an empty text, "inf", "nan"), puts the
    // whole axis in order of places.
    bool numeric = true;
    for (const std::string& text : axis.values) {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // The empty text needs its own test: strtod stops at its terminating zero, which would
        // look like a number read to the end. A text such as "1.5x" fails because the end pointer
        // stops at the x.
        numeric = numeric && !text.empty() && end && *end == '\0' && std::isfinite(value);
    }
    // Values 10, 20, 30 put index 2 at 30; with 10, fast, 30 it goes to 2, and the others to 0 and
    // 1, so that numbers and places never mix on one axis.
    return numeric ? std::strtod(axis.values[index].c_str(), nullptr) : static_cast<double>(index);
}

// `inner` picks the value of the second axis and must be below its number of values; with one axis
// it is 0.
std::vector<SweepPoint> SweepLine(const std::vector<RunSummary>& runs, const std::vector<SweepAxis>& sweeps,
                                  std::size_t metric, std::size_t inner) {
    std::vector<SweepPoint> line;
    if (sweeps.empty())
        return line;
    const std::size_t across = sweeps.size() > 1 ? sweeps[1].values.size() : 1;
    for (std::size_t i = 0; i < sweeps.front().values.size(); ++i) {
        // Runs lie in rows, with the second axis changing fastest. In a grid of 3 by 4, first
        // value 2 and inner 1 is run 2 * 4 + 1 = 9.
        const std::size_t run = i * across + inner;
        // Runs may be fewer than the grid asks for; the line then ends at the first one absent.
        if (run >= runs.size() || metric >= runs[run].summaries.size())
            break;
        const MetricSummary& summary = runs[run].summaries[metric];
        line.push_back({SweepPosition(sweeps.front(), i), summary.median, summary.mean});
    }
    return line;
}

std::pair<double, double> MedianRange(const std::vector<RunSummary>& runs, std::size_t metric) {
    double low = 0, high = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const double median = runs[r].summaries[metric].median;
        // The first run sets both ends, so the starting zeros never enter the range; without runs
        // the result is 0 and 0.
        low = r == 0 ? median : std::min(low, median);
        high = r == 0 ? median : std::max(high, median);
    }
    return {low, high};
}

// Gives two estimates per set, one from the mean earnings and one from adding up the games as
// played. With coins of 100, 50 and 0 and a price of 120, the mean of 50 gives ceil(2.4) = 3
// games, while the running sum reaches 150 after 2.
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
            // With no earnings, or when the games never add up to the price, the field keeps the
            // default from ShopSetCost.
            if (mean > 0.0)
                cost.gamesAtMeanRate = static_cast<int>(std::ceil(price / mean));
            // The sum restarts for each set, so every price is judged as if it were the only
            // purchase.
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
    run.causes = Shares(games, Endings(), EndingOf);
    run.lastShots =
        Shares(games, LastShotOutcomes(), [](const Play::GameRecord& game) { return game.lastShot; });
    run.board = BoardCurve(games);
    // Moved last, because all the steps above still read `games`.
    run.games = std::move(games);
    return run;
}

} // namespace Tools::Report
