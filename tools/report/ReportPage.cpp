#include "tools/report/ReportPage.h"

#include "tools/report/ReportWorkers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace Tools::Report {

namespace {

constexpr const char* runColours[] = {"#3a7bd5", "#e8833a"};
constexpr int histogramBins = 20;
// The lines of a sweep's second setting, one colour a value.
constexpr const char* sweepColours[] = {"#3a7bd5", "#e8833a", "#3aa35b", "#c0392b", "#8e5bb5", "#7f8c8d"};

std::string Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

/// The opening of a 460 x 230 chart: the SVG element, named for screen readers, and its two axes.
std::string ChartOpening(const std::string& title, double left, double top, double plotWidth,
                         double plotHeight) {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 460 230\" role=\"img\" "
                      "aria-label=\"" +
                      Escape(title) + "\">";
    char buffer[512];
    std::snprintf(buffer, sizeof buffer,
                  "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" class=\"axis\"/>"
                  "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" class=\"axis\"/>",
                  left, top, left, top + plotHeight, left, top + plotHeight, left + plotWidth,
                  top + plotHeight);
    return svg + buffer;
}

std::string Number(double value, int decimals = 1) {
    char text[64];
    if (std::abs(value - std::round(value)) < 1e-9 && std::abs(value) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string RunName(const RunSummary& run) {
    if (!run.label.empty())
        return run.label;
    return run.settingsFile.empty() ? "shipped settings" : run.settingsFile;
}

std::string GamesText(int games) {
    return games < 0 ? "not reached" : std::to_string(games);
}

// The axis ends at this share of the games; the few beyond go into the last bin, so that a long tail does not
// squeeze every other bar into the first.
constexpr double axisQuantile = 0.97;

/// Histograms of one figure for every run, on one shared axis, bars of the runs side by side.
std::string HistogramSvg(const Report& report, std::size_t metricIndex) {
    const ReportMetric& metric = ReportMetrics()[metricIndex];
    const bool whole = metricIndex + 1 != ReportMetrics().size(); // every figure but the length is whole
    double low = 0.0, high = 0.0, largest = 0.0;
    bool first = true;
    std::vector<std::vector<double>> runValues;
    for (const RunSummary& run : report.runs) {
        std::vector<double> values;
        for (const Play::GameRecord& game : run.games)
            values.push_back(metric.Of(game));
        runValues.push_back(values);
        if (values.empty())
            continue;
        std::sort(values.begin(), values.end());
        const double top =
            values[static_cast<std::size_t>(axisQuantile * static_cast<double>(values.size() - 1))];
        low = first ? values.front() : std::min(low, values.front());
        high = first ? top : std::max(high, top);
        largest = first ? values.back() : std::max(largest, values.back());
        first = false;
    }
    std::vector<Histogram> histograms;
    int tallest = 1;
    for (const auto& values : runValues) {
        histograms.push_back(MakeHistogram(values, low, high, histogramBins, whole));
        for (const int count : histograms.back().counts)
            tallest = std::max(tallest, count);
    }
    // A count scale of whole numbers.
    const int countStep = std::max(1, (tallest + 3) / 4);
    tallest = countStep * 4;
    const bool tail = largest > high;
    const double width = 460, height = 230, left = 44, right = 12, top = 12, bottom = 40;
    const double plotWidth = width - left - right, plotHeight = height - top - bottom;
    const std::size_t bins = histograms.empty() ? 1 : histograms.front().counts.size();
    const double binWidth = plotWidth / static_cast<double>(bins);
    std::string svg = ChartOpening(metric.title, left, top, plotWidth, plotHeight);
    char buffer[512];
    // The count scale.
    for (int step = 0; step <= 4; ++step) {
        const double count = countStep * step;
        const double y = top + plotHeight - plotHeight * step / 4.0;
        std::snprintf(buffer, sizeof buffer,
                      "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" class=\"grid\"/>"
                      "<text x=\"%.1f\" y=\"%.1f\" class=\"tick\" text-anchor=\"end\">%s</text>",
                      left, y, left + plotWidth, y, left - 6, y + 4, Number(count, 1).c_str());
        svg += buffer;
    }
    for (std::size_t r = 0; r < histograms.size(); ++r) {
        const Histogram& histogram = histograms[r];
        const double barWidth = binWidth * 0.86 / static_cast<double>(histograms.size());
        for (std::size_t b = 0; b < histogram.counts.size(); ++b) {
            const double barHeight = plotHeight * histogram.counts[b] / tallest;
            const double x =
                left + binWidth * (static_cast<double>(b) + 0.07) + barWidth * static_cast<double>(r);
            const double from = histogram.from + histogram.BinWidth() * static_cast<double>(b);
            std::snprintf(buffer, sizeof buffer,
                          "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"%s\">"
                          "<title>%s to %s: %d games</title></rect>",
                          x, top + plotHeight - barHeight, barWidth, barHeight, runColours[r % 2],
                          Number(from, 1).c_str(), Number(from + histogram.BinWidth(), 1).c_str(),
                          histogram.counts[b]);
            svg += buffer;
        }
    }
    // Value labels under a few bin edges.
    if (!histograms.empty()) {
        const Histogram& axis = histograms.front();
        const std::size_t every = std::max<std::size_t>(1, bins / 5);
        for (std::size_t b = 0; b <= bins; b += every) {
            const double x = left + binWidth * static_cast<double>(b);
            const double value = axis.from + axis.BinWidth() * static_cast<double>(b);
            std::snprintf(buffer, sizeof buffer,
                          "<text x=\"%.1f\" y=\"%.1f\" class=\"tick\" text-anchor=\"middle\">%s</text>", x,
                          top + plotHeight + 16, Number(value, 0).c_str());
            svg += buffer;
        }
    }
    std::snprintf(
        buffer, sizeof buffer, "<text x=\"%.1f\" y=\"%.1f\" class=\"label\" text-anchor=\"middle\">%s</text>",
        left + plotWidth / 2, height - 4,
        (Escape(metric.title) + (tail ? " (the last bar: up to " + Number(largest, 0) + ")" : "")).c_str());
    svg += buffer;
    svg += "</svg>";
    return svg;
}

/// One line of a line chart.
struct Series {
    std::vector<std::pair<double, double>> points;
    std::string colour;
    bool dashed = false;
    std::string name; ///< shown when a point is hovered
};

/// A line chart of `series` on shared axes, x from the smallest to the largest x, y from 0.
std::string LineChartSvg(const std::string& title, const std::string& xLabel,
                         const std::vector<Series>& series, const std::vector<double>& xTicks = {}) {
    double xLow = 0, xHigh = 1, yHigh = 1;
    bool first = true;
    for (const Series& line : series)
        for (const auto& [x, y] : line.points) {
            xLow = first ? x : std::min(xLow, x);
            xHigh = first ? x : std::max(xHigh, x);
            yHigh = std::max(yHigh, y);
            first = false;
        }
    if (!(xHigh > xLow))
        xHigh = xLow + 1;
    const double yStep = std::max(1.0, std::ceil(yHigh / 4.0));
    yHigh = yStep * 4.0;
    const double width = 460, height = 230, left = 44, right = 16, top = 12, bottom = 40;
    const double plotWidth = width - left - right, plotHeight = height - top - bottom;
    auto X = [&](double x) { return left + plotWidth * (x - xLow) / (xHigh - xLow); };
    auto Y = [&](double y) { return top + plotHeight - plotHeight * y / yHigh; };
    std::string svg = ChartOpening(title, left, top, plotWidth, plotHeight);
    char buffer[512];
    for (int step = 0; step <= 4; ++step) {
        const double y = Y(yStep * step);
        std::snprintf(buffer, sizeof buffer,
                      "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" class=\"grid\"/>"
                      "<text x=\"%.1f\" y=\"%.1f\" class=\"tick\" text-anchor=\"end\">%s</text>",
                      left, y, left + plotWidth, y, left - 6, y + 4, Number(yStep * step, 1).c_str());
        svg += buffer;
    }
    std::vector<double> ticks = xTicks;
    if (ticks.empty())
        for (int step = 0; step <= 5; ++step)
            ticks.push_back(xHigh - xLow >= 5 ? std::round(xLow + (xHigh - xLow) * step / 5.0)
                                              : xLow + (xHigh - xLow) * step / 5.0);
    for (const double tick : ticks) {
        std::snprintf(buffer, sizeof buffer,
                      "<text x=\"%.1f\" y=\"%.1f\" class=\"tick\" text-anchor=\"middle\">%s</text>", X(tick),
                      top + plotHeight + 16, Number(tick, 2).c_str());
        svg += buffer;
    }
    for (const Series& line : series) {
        std::string points;
        for (const auto& [x, y] : line.points) {
            std::snprintf(buffer, sizeof buffer, "%.1f,%.1f ", X(x), Y(y));
            points += buffer;
        }
        svg += "<polyline fill=\"none\" stroke=\"" + line.colour + "\" stroke-width=\"2\"" +
               (line.dashed ? " stroke-dasharray=\"5 4\"" : "") + " points=\"" + points + "\"><title>" +
               Escape(line.name) + "</title></polyline>";
        if (line.points.size() <= 12)
            for (const auto& [x, y] : line.points) {
                std::snprintf(
                    buffer, sizeof buffer,
                    "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"3\" fill=\"%s\"><title>%s: %s</title></circle>",
                    X(x), Y(y), line.colour.c_str(), Escape(line.name).c_str(), Number(y, 2).c_str());
                svg += buffer;
            }
    }
    std::snprintf(buffer, sizeof buffer,
                  "<text x=\"%.1f\" y=\"%.1f\" class=\"label\" text-anchor=\"middle\">%s</text>",
                  left + plotWidth / 2, height - 4, Escape(xLabel).c_str());
    svg += buffer;
    return svg + "</svg>";
}

/// Rows of shares (how games ended, what the last shot did), one column a run.
std::string ShareTable(const Report& report, const char* heading,
                       std::vector<CauseShare> RunSummary::*shares);

std::string Legend(const Report& report) {
    std::string html = "<p class=\"legend\">";
    for (std::size_t r = 0; r < report.runs.size(); ++r)
        html += "<span><i style=\"background:" + std::string(runColours[r % 2]) + "\"></i>" +
                Escape(RunName(report.runs[r])) + "</span>";
    return html + "</p>";
}

std::string RunHeaderCells(const Report& report) {
    std::string html;
    for (const RunSummary& run : report.runs)
        html += "<th>" + Escape(RunName(run)) + "</th>";
    return html;
}

std::string ShareTable(const Report& report, const char* heading,
                       std::vector<CauseShare> RunSummary::*shares) {
    std::string html = std::string("<h2>") + heading + "</h2>\n<table><thead><tr><th></th>" +
                       RunHeaderCells(report) + "</tr></thead><tbody>";
    if (!report.runs.empty())
        for (std::size_t c = 0; c < (report.runs.front().*shares).size(); ++c) {
            html += "<tr><td>" + Escape((report.runs.front().*shares)[c].cause) + "</td>";
            for (const RunSummary& run : report.runs) {
                char cell[96];
                std::snprintf(cell, sizeof cell, "%.1f%% (%d)", (run.*shares)[c].share * 100.0,
                              (run.*shares)[c].games);
                html += std::string("<td>") + cell + "</td>";
            }
            html += "</tr>";
        }
    return html + "</tbody></table>\n";
}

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
        const std::string name = report.runs.size() > 1 ? " (" + Escape(RunName(run)) + ")" : "";
        html += "<h2>Games far from the rest" + name + "</h2>\n<p class=\"meta\">";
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

/// A sweep value as a position on a chart's x axis: the number it is, or its place among the values.
double SweepX(const SweepAxis& axis, std::size_t index) {
    char* end = nullptr;
    const double value = std::strtod(axis.values[index].c_str(), &end);
    bool numeric = true;
    for (const std::string& text : axis.values) {
        std::strtod(text.c_str(), &end);
        numeric = numeric && end && *end == '\0';
    }
    return numeric ? value : static_cast<double>(index);
}

/// Colour of a heat-map cell: light for the lowest value of the grid, dark for the highest.
std::string HeatColour(double value, double low, double high) {
    const double t = high > low ? (value - low) / (high - low) : 0.5;
    char colour[16];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", static_cast<int>(240 - 180 * t),
                  static_cast<int>(244 - 140 * t), static_cast<int>(250 - 60 * t));
    return colour;
}

std::string SweepSection(const Report& report) {
    const SweepAxis& first = report.sweeps.front();
    const bool grid = report.sweeps.size() > 1;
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
    std::vector<double> ticks;
    for (std::size_t i = 0; i < first.values.size(); ++i)
        ticks.push_back(SweepX(first, i));
    html += "<div class=\"charts\">";
    for (std::size_t m = 0; m < ReportMetrics().size(); ++m) {
        std::vector<Series> lines;
        for (std::size_t j = 0; j < inner; ++j) {
            Series median{{},
                          sweepColours[j % 6],
                          false,
                          grid ? report.sweeps[1].name + " = " + report.sweeps[1].values[j] : "median"};
            Series mean{{}, sweepColours[j % 6], true, "mean"};
            for (std::size_t i = 0; i < first.values.size(); ++i) {
                const MetricSummary& s = report.runs[i * inner + j].summaries[m];
                median.points.emplace_back(SweepX(first, i), s.median);
                mean.points.emplace_back(SweepX(first, i), s.mean);
            }
            lines.push_back(median);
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
            double low = 0, high = 0;
            for (std::size_t r = 0; r < report.runs.size(); ++r) {
                const double v = report.runs[r].summaries[m].median;
                low = r == 0 ? v : std::min(low, v);
                high = r == 0 ? v : std::max(high, v);
            }
            html += "<table><caption>" + Escape(ReportMetrics()[m].title) + "</caption><thead><tr><th></th>";
            for (const std::string& value : second.values)
                html += "<th>" + Escape(value) + "</th>";
            html += "</tr></thead><tbody>";
            for (std::size_t i = 0; i < first.values.size(); ++i) {
                html += "<tr><th>" + Escape(first.values[i]) + "</th>";
                for (std::size_t j = 0; j < inner; ++j) {
                    const double v = report.runs[i * inner + j].summaries[m].median;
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
    std::snprintf(meta, sizeof meta,
                  "<p class=\"meta\">%d games per settings file from seed %llu (%s), played by "
                  "the %s demo player &middot; simulation version %d &middot; played in %.1f s on %d "
                  "processes</p>\n",
                  report.gamesPerRun, static_cast<unsigned long long>(report.seed),
                  SeedRange(report.seed, report.gamesPerRun).c_str(), Escape(report.player).c_str(),
                  report.simulation, report.wallSeconds, report.jobs);
    html += meta;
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
    for (std::size_t m = 0; m < ReportMetrics().size(); ++m)
        html += "<figure>" + HistogramSvg(report, m) + "</figure>";
    html += "</div>\n";

    html +=
        "<h2>Games to afford each shop set</h2>\n<p class=\"meta\">at the mean coins per game, and playing "
        "these games in order without buying</p>\n<table><thead><tr><th>set</th><th>price</th>" +
        RunHeaderCells(report) + RunHeaderCells(report) + "</tr><tr><th></th><th></th>";
    for (std::size_t r = 0; r < report.runs.size(); ++r)
        html += "<th>at the mean rate</th>";
    for (std::size_t r = 0; r < report.runs.size(); ++r)
        html += "<th>in order</th>";
    html += "</tr></thead><tbody>";
    if (!report.runs.empty())
        for (std::size_t i = 0; i < report.runs.front().shop.size(); ++i) {
            const ShopSetCost& set = report.runs.front().shop[i];
            html += "<tr><td>" + Escape(set.name) + "</td><td>" + std::to_string(set.price) + "</td>";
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

std::string ReportJson(const Report& report) {
    using Json = nlohmann::json;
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
        for (std::size_t m = 0; m < ReportMetrics().size(); ++m) {
            const MetricSummary& s = run.summaries[m];
            const char* key = ReportMetrics()[m].key;
            entry["summary"][key] = {{"mean", s.mean}, {"median", s.median}, {"min", s.min},
                                     {"max", s.max},   {"p10", s.p10},       {"p90", s.p90}};
            std::vector<double> values;
            for (const Play::GameRecord& game : run.games)
                values.push_back(ReportMetrics()[m].Of(game));
            const Histogram h =
                MakeHistogram(values, s.min, s.max, histogramBins, m + 1 != ReportMetrics().size());
            entry["histograms"][key] = {{"from", h.from}, {"binWidth", h.BinWidth()}, {"counts", h.counts}};
        }
        for (const ShopSetCost& set : run.shop)
            entry["shop"].push_back({{"name", set.name},
                                     {"price", set.price},
                                     {"gamesAtMeanRate", set.gamesAtMeanRate},
                                     {"gamesInOrder", set.gamesInOrder}});
        for (const CauseShare& cause : run.causes)
            entry["causes"][cause.cause] = {{"games", cause.games}, {"share", cause.share}};
        if (!run.sweepValues.empty())
            entry["sweep"] = run.sweepValues;
        entry["lastShots"] = Json::object();
        for (const CauseShare& outcome : run.lastShots)
            entry["lastShots"][outcome.cause] = {{"games", outcome.games}, {"share", outcome.share}};
        for (const auto& [key, list] : {std::pair{"farOut", &run.farOut}, std::pair{"best", &run.best}}) {
            entry[key] = Json::array();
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
