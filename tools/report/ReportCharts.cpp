/*
 * Builds each chart by appending SVG text to one string, keeping nothing between calls. Both kinds
 * go the same way: find the range of the data, fit a vertical scale of four steps, open the
 * element with ChartOpening, then add the grid, the data and the labels, so that later pieces are
 * painted over earlier ones. Titles and names pass through Escape, figures through Number. SVG y
 * grows downwards, so heights are subtracted from the bottom of the plot.
 */
#include "tools/report/ReportCharts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Tools::Report {

// Works one character at a time, so an ampersand that already starts an entity is escaped again:
// pass raw text, and only once. An apostrophe stays as it is, so an attribute that holds the
// result must stand in double quotes.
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

// The tolerance hides rounding noise: 2.9999999999 prints as 3, while 12.34 with one decimal
// prints as 12.3. From 1e15 up, even a whole value takes the requested decimals.
std::string Number(double value, int decimals) {
    char text[64];
    if (std::abs(value - std::round(value)) < 1e-9 && std::abs(value) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

namespace {

/// The opening of a 460 x 230 chart: the SVG element, named for screen readers, and its two axes.
std::string ChartOpening(const std::string& title, double left, double top, double plotWidth,
                         double plotHeight) {
    // The element is left open; the caller adds the closing tag. The title is joined as a string,
    // so its length is not bound by the buffer below.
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

} // namespace

std::string HistogramSvg(const std::vector<RunSummary>& runs, std::size_t metricIndex) {
    const ReportMetric& metric = ReportMetrics()[metricIndex];
    // Rests on the length in seconds being the last entry of ReportMetrics(): if another metric
    // were put after it, the length would be binned as whole numbers.
    const bool whole = metricIndex + 1 != ReportMetrics().size(); // every figure but the length is whole
    std::vector<std::vector<double>> runValues;
    for (const RunSummary& run : runs) {
        runValues.emplace_back();
        for (const Play::GameRecord& game : run.games)
            runValues.back().push_back(metric.Of(game));
    }
    // The axis is worked out from all runs before any is binned, so that bars side by side cover
    // the same values.
    const HistogramAxis shared = HistogramAxisOf(runValues);
    const double low = shared.low, high = shared.high, largest = shared.largest;
    std::vector<Histogram> histograms;
    // Starts at 1, so ScaleStep gets a positive count even when no game was played.
    int tallest = 1;
    for (const auto& values : runValues) {
        histograms.push_back(MakeHistogram(values, low, high, histogramBins, whole));
        for (const int count : histograms.back().counts)
            tallest = std::max(tallest, count);
    }
    // A count scale of whole numbers.
    const int countStep = static_cast<int>(ScaleStep(tallest, 4));
    // The top of the scale is the fourth grid line, not the tallest bar. With a step of 5 it is
    // 20, and a bar of 10 games fills 89 of the plot's 178 units.
    tallest = countStep * 4;
    const bool tail = largest > high;
    const double width = 460, height = 230, left = 44, right = 12, top = 12, bottom = 40;
    const double plotWidth = width - left - right, plotHeight = height - top - bottom;
    // Without runs, one bin is assumed so that the next line does not divide by zero; the chart
    // then has no bars or value labels.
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
        // The bars of one bin share 86 percent of its width, with 7 percent left free on either
        // side. With 20 bins a bin is 404 / 20 = 20.2 wide, so each of two bars is about 8.7 wide
        // and the second starts where the first ends.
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
        // With 20 bins every fourth edge is labelled, six labels in all. The lower bound of 1
        // keeps the loop moving when there are fewer than five bins.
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
    // When the largest value lies past the axis, the caption tells how far the last bar reaches,
    // as its hover text gives only the bin's own edges.
    std::snprintf(
        buffer, sizeof buffer, "<text x=\"%.1f\" y=\"%.1f\" class=\"label\" text-anchor=\"middle\">%s</text>",
        left + plotWidth / 2, height - 4,
        (Escape(metric.title) + (tail ? " (the last bar: up to " + Number(largest, 0) + ")" : "")).c_str());
    svg += buffer;
    svg += "</svg>";
    return svg;
}

std::string LineChartSvg(const std::string& title, const std::string& xLabel,
                         const std::vector<Series>& series, const std::vector<double>& xTicks) {
    // The first point replaces the starting x range, so data from 50 to 80 is not stretched to
    // include 0. yHigh is only ever raised, so values that all lie below 1 are still scaled for 1.
    double xLow = 0, xHigh = 1, yHigh = 1;
    bool first = true;
    for (const Series& line : series)
        for (const auto& [x, y] : line.points) {
            xLow = first ? x : std::min(xLow, x);
            xHigh = first ? x : std::max(xHigh, x);
            yHigh = std::max(yHigh, y);
            first = false;
        }
    // Points that all share one x would make X divide by zero. A lone point at 7 gets the range 7
    // to 8 and sits on the left edge.
    if (!(xHigh > xLow))
        xHigh = xLow + 1;
    const double yStep = ScaleStep(yHigh, 4);
    yHigh = yStep * 4.0;
    const double width = 460, height = 230, left = 44, right = 16, top = 12, bottom = 40;
    const double plotWidth = width - left - right, plotHeight = height - top - bottom;
    // The plot is 400 by 178 units. With x from 10 to 20, x = 15 lands at 44 + 200 = 244; y = 0
    // lands at 190 and yHigh at 12.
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
    // From a span of 5 up, the steps are at least 1 apart, so rounding gives no tick twice: 0 to 7
    // becomes 0, 1, 3, 4, 6, 7. Shorter spans keep their fractions.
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
        // Lines of up to 12 points get a dot for each, with its value as hover text; a longer line
        // shows only its name.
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

} // namespace Tools::Report
