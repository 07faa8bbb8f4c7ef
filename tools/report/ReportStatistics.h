#pragma once
// ReportStatistics: the arithmetic of the balancing report's figures, on plain lists of numbers: the
// quantiles and summaries of a figure, its histogram, the axes and scales of the charts and the shades of a
// heat map. Nothing here knows of games or settings.

#include <cstddef>
#include <vector>

namespace Tools::Report {

struct MetricSummary {
    double mean = 0, median = 0, min = 0, max = 0, p10 = 0, p90 = 0;
};

/// The q quantile (0 to 1) of sorted values, interpolated between neighbours; 0 for none.
double Quantile(const std::vector<double>& sorted, double q);
/// Mean, median, least, greatest, 10th and 90th percentile of the values (in any order); all 0 for none.
MetricSummary Summarize(std::vector<double> values);

/// Counts in equal bins from `from` (included) to `to` (excluded, the last bin includes it).
struct Histogram {
    double from = 0, to = 0;
    std::vector<int> counts;
    double BinWidth() const {
        return counts.empty() ? 0.0 : (to - from) / static_cast<double>(counts.size());
    }
};

/// Bins that suit the values: whole-number bins for whole-number figures, at most `maxBins` of them, over
/// the range [min, max] (or over the given range, to draw two runs on the same axis). A value outside the
/// range counts in the nearest end bin.
Histogram MakeHistogram(const std::vector<double>& values, double from, double to, int maxBins, bool whole);

/// The bins of a report's histograms.
constexpr int histogramBins = 20;

/// The value axis that the histograms of one figure in several runs share.
struct HistogramAxis {
    double low = 0;     ///< the least value of any run
    double high = 0;    ///< where the axis ends: the largest run's value at axisShare of its games
    double largest = 0; ///< the greatest value of any run; beyond `high`, it goes into the last bin
    /// The axis ends at this share of a run's games (the value of that rank, no interpolation), so that a
    /// long tail does not squeeze every other bar into the first bin.
    static constexpr double axisShare = 0.97;
};
/// The axis of runs' values (each list in any order; empty lists are left out; all 0 when every list is).
HistogramAxis HistogramAxisOf(const std::vector<std::vector<double>>& runs);

/// The step of a chart's scale of `steps` equal whole steps from 0 that reaches `largest`: at least 1.
double ScaleStep(double largest, int steps);

/// How dark a heat map's cell is, 0 (the lowest value of the map) to 1 (the highest); 0.5 for every cell
/// when all are alike.
double HeatShade(double value, double low, double high);

} // namespace Tools::Report
