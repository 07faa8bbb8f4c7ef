/*
 * Small numeric helpers that turn lists of figures into summaries, histogram bins, axis ranges and
 * colour shades. They keep no state, and those that need sorted values sort a copy of their own,
 * except Quantile, which relies on its caller. Empty lists and ranges of no width are given fixed
 * results, so no division by zero follows from them.
 */
#include "tools/report/ReportStatistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Tools::Report {

// Takes values in ascending order and q from 0 to 1, and interpolates between the two nearest. For
// 10, 20, 30, 40 and q = 0.9 the position is 2.7, which gives 30 + 10 * 0.7 = 37.
double Quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty())
        return 0.0;
    const double position = q * static_cast<double>(sorted.size() - 1);
    const auto low = static_cast<std::size_t>(std::floor(position));
    // At q = 1 the lower index is already the last one, so its neighbour is held inside the list.
    const std::size_t high = std::min(low + 1, sorted.size() - 1);
    const double fraction = position - static_cast<double>(low);
    return sorted[low] + (sorted[high] - sorted[low]) * fraction;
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
        // The width is rounded up to a whole number, so fewer bins than maxBins may result: values
        // 3 to 27 with 10 bins span 25, giving width 3, 9 bins and an end moved to 30.
        const double width = std::max(1.0, std::ceil(span / maxBins));
        histogram.counts.assign(static_cast<std::size_t>(std::max(1.0, std::ceil(span / width))), 0);
        to = from + width * static_cast<double>(histogram.counts.size());
    } else {
        // Equal values would make bins of width 0 and a division by zero below.
        if (!(to > from))
            to = from + 1.0;
        histogram.counts.assign(static_cast<std::size_t>(maxBins), 0);
    }
    histogram.from = from;
    histogram.to = to;
    const double width = histogram.BinWidth();
    for (const double value : values) {
        auto bin = static_cast<long long>(std::floor((value - from) / width));
        // In the fractional case the largest value falls exactly on the end, one past the last
        // bin, and is counted in the last bin instead.
        bin = std::clamp(bin, 0LL, static_cast<long long>(histogram.counts.size()) - 1);
        ++histogram.counts[static_cast<std::size_t>(bin)];
    }
    return histogram;
}

HistogramAxis HistogramAxisOf(const std::vector<std::vector<double>>& runs) {
    HistogramAxis axis;
    bool first = true;
    for (std::vector<double> values : runs) {
        if (values.empty())
            continue;
        std::sort(values.begin(), values.end());
        const double top = values[static_cast<std::size_t>(HistogramAxis::axisShare *
                                                           static_cast<double>(values.size() - 1))];
        // The first run with values sets the axis outright, so the defaults of HistogramAxis never
        // mix into the minimum or maximum.
        axis.low = first ? values.front() : std::min(axis.low, values.front());
        axis.high = first ? top : std::max(axis.high, top);
        axis.largest = first ? values.back() : std::max(axis.largest, values.back());
        first = false;
    }
    return axis;
}

// Rounds up so that the steps reach the largest value: 23 in 4 steps gives 6. The step is at least
// 1.
double ScaleStep(double largest, int steps) {
    return std::max(1.0, std::ceil(largest / static_cast<double>(std::max(steps, 1))));
}

// A range of no width gets the middle shade.
double HeatShade(double value, double low, double high) {
    return high > low ? (value - low) / (high - low) : 0.5;
}

} // namespace Tools::Report
