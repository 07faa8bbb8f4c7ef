/*
 * Builds the text of report.json as one JSON tree and dumps it once at the end. Report-wide values
 * go in first, then one entry per run with its summaries, shop sets, endings, flagged games, board
 * curve and game records. Most figures are copied from the run as they were worked out earlier;
 * the histograms are the exception and are counted here from the games. ReportMetrics() supplies
 * both the keys and the functions that read each figure.
 */
#include "tools/report/ReportJson.h"

#include "tools/report/ReportWorkers.h"

#include <nlohmann/json.hpp>

namespace Tools::Report {

std::string ReportJson(const Report& report) {
    using Json = nlohmann::json;
    // The seed goes in as an unsigned 64-bit number, so even 18446744073709551615 is written in
    // full rather than rounded.
    Json document = {{"games", report.gamesPerRun},
                     {"seed", report.seed},
                     {"player", report.player},
                     {"simulation", report.simulation},
                     {"runs", Json::array()}};
    if (!report.sweeps.empty()) {
        document["sweeps"] = Json::array();
        for (const SweepAxis& axis : report.sweeps)
            document["sweeps"].push_back({{"name", axis.name}, {"values", axis.values}});
    }
    for (const RunSummary& run : report.runs) {
        Json entry = {{"settings", run.settingsFile}, {"summary", Json::object()},
                      {"histograms", Json::object()}, {"shop", Json::array()},
                      {"causes", Json::object()},     {"games", Json::array()}};
        // Summaries are matched to figures by position alone, so run.summaries needs an entry for
        // each figure in ReportMetrics() order.
        for (std::size_t m = 0; m < ReportMetrics().size(); ++m) {
            const MetricSummary& s = run.summaries[m];
            const char* key = ReportMetrics()[m].key;
            entry["summary"][key] = {{"mean", s.mean}, {"median", s.median}, {"min", s.min},
                                     {"max", s.max},   {"p10", s.p10},       {"p90", s.p90}};
            std::vector<double> values;
            for (const Play::GameRecord& game : run.games)
                values.push_back(ReportMetrics()[m].Of(game));
            // The last figure, the game length, is the one with fractions, so it alone gets evenly
            // split bins; the others get bins of whole-number width.
            const Histogram h =
                MakeHistogram(values, s.min, s.max, histogramBins, m + 1 != ReportMetrics().size());
            entry["histograms"][key] = {{"from", h.from}, {"binWidth", h.BinWidth()}, {"counts", h.counts}};
        }
        for (const ShopSetCost& set : run.shop)
            entry["shop"].push_back({{"name", set.name},
                                     {"price", set.price},
                                     {"gamesAtMeanRate", set.gamesAtMeanRate},
                                     {"gamesInOrder", set.gamesInOrder}});
        // JSON objects here sort their keys, so endings come out alphabetically and not in the
        // report's order, which the arrays do keep.
        for (const CauseShare& cause : run.causes)
            entry["causes"][cause.cause] = {{"games", cause.games}, {"share", cause.share}};
        if (!run.sweepValues.empty())
            entry["sweep"] = run.sweepValues;
        entry["lastShots"] = Json::object();
        for (const CauseShare& outcome : run.lastShots)
            entry["lastShots"][outcome.cause] = {{"games", outcome.games}, {"share", outcome.share}};
        for (const auto& [key, list] : {std::pair{"farOut", &run.farOut}, std::pair{"best", &run.best}}) {
            entry[key] = Json::array();
            // The index counts from 0 but the file numbers games from 1: index 0 is written as
            // game 1.
            for (const FlaggedGame& game : *list)
                entry[key].push_back(
                    {{"seed", game.seed}, {"game", game.index + 1}, {"replay", game.replay}});
        }
        entry["board"] = Json::array();
        for (const BoardPoint& point : run.board)
            entry["board"].push_back(
                {{"shot", point.shot}, {"games", point.games}, {"median", point.median}, {"p90", point.p90}});
        for (const Play::GameRecord& game : run.games)
            entry["games"].push_back(GameRecordJson(game));
        document["runs"].push_back(entry);
    }
    // A settings path need not be valid UTF-8, which JSON requires: its bad bytes are written as U+FFFD.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

} // namespace Tools::Report
