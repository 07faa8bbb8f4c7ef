/*
 * Writes the balancing report as one HTML string, appended to from top to bottom. ReportHtml
 * writes the head and the line on how the games were played, then takes one of two paths: a sweep
 * goes to SweepSection, and anything else gets the comparison tables, histograms, board chart and
 * flagged games. The helpers return finished fragments and share no changing state, so the order
 * of the calls is the order on the page. Cells and columns are tied to runs, figures and shop sets
 * by position, so each loop over them must keep the same order as its header.
 */
#include "tools/report/ReportPage.h"

#include "tools/report/ReportCharts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Tools::Report {

namespace {

// The lines of a sweep's second setting, one colour a value.
constexpr const char* sweepColours[] = {"#3a7bd5", "#e8833a", "#3aa35b", "#c0392b", "#8e5bb5", "#7f8c8d"};

// Picks the label, then the settings file, then a fixed name for the shipped settings. The result
// is plain text, so table and legend code passes it through Escape before it goes into the HTML.
std::string RunName(const RunSummary& run) {
    if (!run.label.empty())
        return run.label;
    return run.settingsFile.empty() ? "shipped settings" : run.settingsFile;
}

// Any negative count means the price was not reached, which covers the -1 that ShopSetCost uses; 0
// is still printed as a number.
std::string GamesText(int games) {
    return games < 0 ? "not reached" : std::to_string(games);
}

/// Rows of shares (how games ended, what the last shot did), one column a run.
std::string ShareTable(const Report& report, const char* heading,
                       std::vector<CauseShare> RunSummary::*shares);

// The colour index, r % 2, is the one the board chart uses for its lines, so the two have to
// change together for the key to match.
std::string Legend(const Report& report) {
    std::string html = "<p class=\"legend\">";
    for (std::size_t r = 0; r < report.runs.size(); ++r)
        html += "<span><i style=\"background:" + std::string(runColours[r % 2]) + "\"></i>" +
                Escape(RunName(report.runs[r])) + "</span>";
    return html + "</p>";
}

// Gives one header cell a run in report order; a table that uses it must fill its rows by looping
// over the runs in that same order.
std::string RunHeaderCells(const Report& report) {
    std::string html;
    for (const RunSummary& run : report.runs)
        html += "<th>" + Escape(RunName(run)) + "</th>";
    return html;
}

// The member pointer chooses which list of shares to show, so endings and last shots use the same
// code. Row names come from the first run, and row c is read from every run, so all runs must hold
// the same causes in the same order. That is why causes no game had are kept in the lists with a
// count of 0.
std::string ShareTable(const Report& report, const char* heading,
                       std::vector<CauseShare> RunSummary::*shares) {
    std::string html = std::string("<h2>") + heading + "</h2>\n<table><thead><tr><th></th>" +
                       RunHeaderCells(report) + "</tr></thead><tbody>";
    if (!report.runs.empty())
        for (std::size_t c = 0; c < (report.runs.front().*shares).size(); ++c) {
            html += "<tr><td>" + Escape((report.runs.front().*shares)[c].cause) + "</td>";
            for (const RunSummary& run : report.runs) {
                char cell[96];
                // The share is a fraction and is printed as a percentage: 3 games of 24 have a
                // share of 0.125 and show as "12.5% (3)".
                std::snprintf(cell, sizeof cell, "%.1f%% (%d)", (run.*shares)[c].share * 100.0,
                              (run.*shares)[c].games);
                html += std::string("<td>") + cell + "</td>";
            }
            html += "</tr>";
        }
    return html + "</tbody></table>\n";
}

// Each flagged game holds only an index, seed and replay path; its figures are looked up in
// run.games. The list must therefore belong to the run passed with it, or the index would point at
// another game or past the end.
std::string FlaggedTable(const RunSummary& run, const std::vector<FlaggedGame>& games) {
    std::string html = "<table><thead><tr><th>seed</th><th>score</th><th>shots</th><th>seconds</th>"
                       "<th>merges</th><th>explosions</th><th>balls refilled</th><th>grey hits</th>"
                       "<th>balls at the end</th><th>how it ended</th><th>replay</th></tr></thead><tbody>";
    for (const FlaggedGame& flagged : games) {
        const Play::GameRecord& game = run.games[static_cast<std::size_t>(flagged.index)];
        html += "<tr><td>" + std::to_string(flagged.seed) + "</td><td>" + std::to_string(game.score) +
                "</td><td>" + std::to_string(game.shots) + "</td><td>" + Number(game.seconds, 1) +
                "</td><td>" + std::to_string(game.merges) + "</td><td>" + std::to_string(game.explosions) +
                "</td><td>" + std::to_string(game.refillFromCoins + game.refillFromExplosions) + "</td><td>" +
                std::to_string(game.greyHits) + "</td><td>" + std::to_string(game.ballsAtEnd) + "</td><td>" +
                Escape(EndingOf(game)) + "</td><td><code>" + Escape(flagged.replay) + "</code></td></tr>";
    }
    return html + "</tbody></table>\n";
}

std::string FlaggedGames(const Report& report) {
    std::string html;
    for (const RunSummary& run : report.runs) {
        // The run's name is added to the headings only when there are several runs to tell apart.
        const std::string name = report.runs.size() > 1 ? " (" + Escape(RunName(run)) + ")" : "";
        html += "<h2>Games far from the rest" + name + "</h2>\n<p class=\"meta\">";
        // The paragraph opened above is closed inside both branches, since the table of the second
        // branch has to come after it.
        if (run.farOut.empty())
            html += "none: no game's shots or length is beyond the third quartile by three times the spread "
                    "between the quartiles</p>\n";
        else
            html +=
                "shots or length beyond the third quartile by three times the spread between the quartiles, "
                "the farthest first; watch one with <code>slingmerge --replay "
                "DIR/replays/seed-N.replay</code>"
                "</p>\n" +
                FlaggedTable(run, run.farOut);
        html += "<h2>The best scores" + name + "</h2>\n" + FlaggedTable(run, run.best);
    }
    return html;
}

/// Colour of a heat-map cell: light for the lowest value of the grid, dark for the highest.
std::string HeatColour(double value, double low, double high) {
    // The shade runs from 0 to 1 and moves each channel in a straight line: 0 gives #f0f4fa, 0.5
    // gives #96aedc and 1 gives #3c68be. The value must lie between low and high, or a channel
    // could leave the two hex digits it has.
    const double t = HeatShade(value, low, high);
    char colour[16];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", static_cast<int>(240 - 180 * t),
                  static_cast<int>(244 - 140 * t), static_cast<int>(250 - 60 * t));
    return colour;
}

// Needs at least one swept setting, which ReportHtml checks before the call. One setting gives
// line charts with median and mean; two give a line per value of the second setting and heat maps
// as well. The table of every point and the endings follow in both cases.
std::string SweepSection(const Report& report) {
    const SweepAxis& first = report.sweeps.front();
    const bool grid = report.sweeps.size() > 1;
    // With a single setting the inner size is 1, so the chart loop below runs once per figure and
    // needs no separate case.
    const std::size_t inner = grid ? report.sweeps[1].values.size() : 1;
    std::string html = "<h2>Sweep of " + Escape(first.name) +
                       (grid ? " and " + Escape(report.sweeps[1].name) : "") +
                       "</h2>\n<p class=\"meta\">the same " + std::to_string(report.gamesPerRun) +
                       " seeds for every value; the median of each figure" +
                       (grid ? ", one line for each value of " + Escape(report.sweeps[1].name)
                             : " (solid) and the mean (dashed)") +
                       "</p>\n";
    if (grid) {
        html += "<p class=\"legend\">";
        for (std::size_t j = 0; j < inner; ++j)
            html += "<span><i style=\"background:" + std::string(sweepColours[j % 6]) + "\"></i>" +
                    Escape(report.sweeps[1].name) + " = " + Escape(report.sweeps[1].values[j]) + "</span>";
        html += "</p>";
    }
    // Ticks use SweepPosition, as the points of SweepLine do, so each tick stands exactly under
    // the value it marks, also when the values are not numbers.
    std::vector<double> ticks;
    for (std::size_t i = 0; i < first.values.size(); ++i)
        ticks.push_back(SweepPosition(first, i));
    html += "<div class=\"charts\">";
    for (std::size_t m = 0; m < ReportMetrics().size(); ++m) {
        std::vector<Series> lines;
        for (std::size_t j = 0; j < inner; ++j) {
            // The colour follows the value's place j in the legend as well as here, so a line and
            // its key agree; after six values the colours start again.
            Series median{{},
                          sweepColours[j % 6],
                          false,
                          grid ? report.sweeps[1].name + " = " + report.sweeps[1].values[j] : "median"};
            Series mean{{}, sweepColours[j % 6], true, "mean"};
            for (const SweepPoint& point : SweepLine(report.runs, report.sweeps, m, j)) {
                median.points.emplace_back(point.x, point.median);
                mean.points.emplace_back(point.x, point.mean);
            }
            lines.push_back(median);
            // The dashed mean is drawn only for a single setting; in a grid each value of the
            // second setting has just its median line, as the text above the charts says.
            if (!grid)
                lines.push_back(mean);
        }
        html += "<figure><figcaption>" + Escape(ReportMetrics()[m].title) + "</figcaption>" +
                LineChartSvg(ReportMetrics()[m].title, first.name, lines, ticks) + "</figure>";
    }
    html += "</div>\n";
    if (grid) {
        const SweepAxis& second = report.sweeps[1];
        html += "<h2>Heat maps</h2>\n<p class=\"meta\">the median of each figure, " + Escape(first.name) +
                " down and " + Escape(second.name) + " across; darker is higher</p>\n<div class=\"heat\">";
        for (std::size_t m = 0; m < ReportMetrics().size(); ++m) {
            // The range is taken for each figure over all runs, so shades compare within one map
            // but not between two maps.
            const auto [low, high] = MedianRange(report.runs, m);
            html += "<table><caption>" + Escape(ReportMetrics()[m].title) + "</caption><thead><tr><th></th>";
            for (const std::string& value : second.values)
                html += "<th>" + Escape(value) + "</th>";
            html += "</tr></thead><tbody>";
            for (std::size_t i = 0; i < first.values.size(); ++i) {
                html += "<tr><th>" + Escape(first.values[i]) + "</th>";
                for (std::size_t j = 0; j < inner; ++j) {
                    // Runs are stored with the second setting as the inner loop, so the cell's run
                    // is found by arithmetic. With 3 values in the second setting, row 2 and
                    // column 1 (both from 0) read run 2 * 3 + 1 = 7.
                    const double v = report.runs[i * inner + j].summaries[m].median;
                    // Text turns white in the top 40% of the range, where the background is dark:
                    // with medians from 10 to 20, only those above 16. When all medians are equal
                    // the test is 0 > 0, so the text stays dark.
                    html += "<td style=\"background:" + HeatColour(v, low, high) +
                            (v - low > (high - low) * 0.6 ? ";color:#fff" : "") + "\">" + Number(v) + "</td>";
                }
                html += "</tr>";
            }
            html += "</tbody></table>";
        }
        html += "</div>\n";
    }
    // The table: every figure's median and mean at every point.
    html += "<h2>Every point</h2>\n<table><thead><tr><th>figure</th>";
    // Each run spans two columns here, matched by the median and mean cells added for it in the
    // second header row and in every figure's row.
    for (const RunSummary& run : report.runs)
        html += "<th colspan=\"2\">" + Escape(RunName(run)) + "</th>";
    html += "</tr><tr><th></th>";
    for (std::size_t r = 0; r < report.runs.size(); ++r)
        html += "<th>median</th><th>mean</th>";
    html += "</tr></thead><tbody>";
    for (std::size_t m = 0; m < ReportMetrics().size(); ++m) {
        html += "<tr><td>" + Escape(ReportMetrics()[m].title) + "</td>";
        for (const RunSummary& run : report.runs)
            html += "<td>" + Number(run.summaries[m].median) + "</td><td>" +
                    Number(run.summaries[m].mean, 2) + "</td>";
        html += "</tr>";
    }
    html += "</tbody></table>\n";
    return html + ShareTable(report, "How games ended", &RunSummary::causes);
}

} // namespace

// Returns the whole document, including the closing tags, from either of two places: early for a
// sweep, or at the end for a plain report or comparison.
std::string ReportHtml(const Report& report) {
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
        "<title>slingmerge balancing report</title><style>"
        "body{font-family:'DejaVu Sans',Verdana,sans-serif;margin:24px;color:#1d2b3a;background:#f6f7f9}"
        "h1{margin:0 0 4px}h2{margin:28px 0 8px;font-size:20px}.meta{color:#5b6b7c;margin:0 0 12px}"
        "table{border-collapse:collapse;background:#fff;font-size:14px}"
        "th,td{padding:5px 10px;border-bottom:1px solid #e1e5ea;text-align:right}"
        "th:first-child,td:first-child{text-align:left}thead th{background:#1d2b3a;color:#fff}"
        ".grid{stroke:#e1e5ea}.axis{stroke:#5b6b7c}.tick{font-size:11px;fill:#5b6b7c}"
        ".label{font-size:13px;fill:#1d2b3a}.charts{display:flex;flex-wrap:wrap;gap:12px}"
        ".charts figure{margin:0;background:#fff;padding:8px;border:1px solid #e1e5ea;width:440px}"
        ".charts svg{width:100%;height:auto}"
        "code{font-size:12px}figcaption{font-size:14px;font-weight:bold;margin:2px 4px}"
        ".heat{display:flex;flex-wrap:wrap;gap:16px;align-items:flex-start}.heat caption{font-weight:bold;"
        "text-align:left;padding:4px 0}.heat td{text-align:center;min-width:44px}.legend "
        "span{margin-right:18px}.legend "
        "i{display:inline-block;width:12px;height:12px;"
        "margin-right:6px;vertical-align:-1px}</style></head><body>\n";
    html += "<h1>slingmerge balancing report</h1>\n";
    char meta[512];
    // The seed is cast because the type behind std::uint64_t differs between platforms, while %llu
    // needs unsigned long long. The strings made for c_str() live until the call is over, so their
    // pointers are valid while it formats.
    std::snprintf(meta, sizeof meta,
                  "<p class=\"meta\">%d games per settings file from seed %llu (%s), played by "
                  "the %s demo player &middot; simulation version %d &middot; played in %.1f s on %d "
                  "processes</p>\n",
                  report.gamesPerRun, static_cast<unsigned long long>(report.seed),
                  SeedRange(report.seed, report.gamesPerRun).c_str(), Escape(report.player).c_str(),
                  report.simulation, report.wallSeconds, report.jobs);
    html += meta;
    // A sweep has its own charts and tables, so everything below is skipped and the body has to be
    // closed here.
    if (!report.sweeps.empty())
        return html + SweepSection(report) + "</body></html>\n";
    html += Legend(report);

    html += "<h2>Per game</h2>\n<table><thead><tr><th>figure</th>";
    for (const RunSummary& run : report.runs)
        html += "<th colspan=\"4\">" + Escape(RunName(run)) + "</th>";
    html += "</tr><tr><th></th>";
    for (std::size_t r = 0; r < report.runs.size(); ++r)
        html += "<th>mean</th><th>median</th><th>10% to 90%</th><th>range</th>";
    html += "</tr></thead><tbody>";
    // One row a figure, four cells a run, to fit the colspan of 4 above. Figure m reads
    // summaries[m], so both lists must keep the same order.
    for (std::size_t m = 0; m < ReportMetrics().size(); ++m) {
        html += "<tr><td>" + Escape(ReportMetrics()[m].title) + "</td>";
        for (const RunSummary& run : report.runs) {
            const MetricSummary& s = run.summaries[m];
            html += "<td>" + Number(s.mean, 2) + "</td><td>" + Number(s.median) + "</td><td>" +
                    Number(s.p10) + " to " + Number(s.p90) + "</td><td>" + Number(s.min) + " to " +
                    Number(s.max) + "</td>";
        }
        html += "</tr>";
    }
    html += "</tbody></table>\n";

    html += "<h2>Distributions</h2>\n<div class=\"charts\">";
    // HistogramSvg gets all runs at once, so each figure has one chart for the whole comparison
    // rather than one a run.
    for (std::size_t m = 0; m < ReportMetrics().size(); ++m)
        html += "<figure>" + HistogramSvg(report.runs, m) + "</figure>";
    html += "</div>\n";

    // The run names are written twice because the columns come in two groups: with runs A and B
    // the header reads A, B, A, B, the first pair for the mean rate and the second for playing in
    // order.
    html +=
        "<h2>Games to afford each shop set</h2>\n<p class=\"meta\">at the mean coins per game, and playing "
        "these games in order without buying</p>\n<table><thead><tr><th>set</th><th>price</th>" +
        RunHeaderCells(report) + RunHeaderCells(report) + "</tr><tr><th></th><th></th>";
    for (std::size_t r = 0; r < report.runs.size(); ++r)
        html += "<th>at the mean rate</th>";
    for (std::size_t r = 0; r < report.runs.size(); ++r)
        html += "<th>in order</th>";
    html += "</tr></thead><tbody>";
    // Set names and prices are taken from the first run and the counts from each run at the same
    // position, so every run must have been summarized with the same shop sets. The check comes
    // first because front() on an empty list is undefined.
    if (!report.runs.empty())
        for (std::size_t i = 0; i < report.runs.front().shop.size(); ++i) {
            const ShopSetCost& set = report.runs.front().shop[i];
            html += "<tr><td>" + Escape(set.name) + "</td><td>" + std::to_string(set.price) + "</td>";
            // All mean-rate cells come before all in-order cells, following the two header groups;
            // one loop writing both would put them under the wrong headings.
            for (const RunSummary& run : report.runs)
                html += "<td>" + GamesText(run.shop[i].gamesAtMeanRate) + "</td>";
            for (const RunSummary& run : report.runs)
                html += "<td>" + GamesText(run.shop[i].gamesInOrder) + "</td>";
            html += "</tr>";
        }
    html += "</tbody></table>\n";

    html += "<h2>Balls on the board, shot by shot</h2>\n<p class=\"meta\">the median (solid) and the 90th "
            "percentile (dashed) of the balls on the board as each shot is fired, while a tenth of the games "
            "are still being played</p>\n<div class=\"charts\"><figure>";
    std::vector<Series> board;
    // Each run adds two lines in one colour, told apart by the solid or dashed stroke. They stop
    // where that run's own board list stops, so runs with shorter games can have shorter lines.
    for (std::size_t r = 0; r < report.runs.size(); ++r) {
        Series median{{}, runColours[r % 2], false, RunName(report.runs[r]) + ", median"};
        Series p90{{}, runColours[r % 2], true, RunName(report.runs[r]) + ", 90th percentile"};
        for (const BoardPoint& point : report.runs[r].board) {
            median.points.emplace_back(point.shot, point.median);
            p90.points.emplace_back(point.shot, point.p90);
        }
        board.push_back(median);
        board.push_back(p90);
    }
    html += LineChartSvg("Balls on the board", "shot", board) + "</figure></div>\n";

    html += ShareTable(report, "How games ended", &RunSummary::causes);
    html += ShareTable(report, "What the last shot did", &RunSummary::lastShots);
    html += FlaggedGames(report);
    html += "</body></html>\n";
    return html;
}

} // namespace Tools::Report
