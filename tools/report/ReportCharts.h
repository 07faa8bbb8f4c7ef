#pragma once
// ReportCharts: the balancing report's charts, as inline SVG elements of 460 x 230 that scale with the page,
// and the text helpers the page shares with them.

#include "tools/report/ReportData.h"

#include <string>
#include <utility>
#include <vector>

namespace Tools::Report {

/// The colours of the settings file and of the compared one.
inline constexpr const char* runColours[] = {"#3a7bd5", "#e8833a"};

/// Text for HTML, with &, <, > and " escaped.
std::string Escape(const std::string& text);
/// A figure as the page shows it: a whole number without decimals, anything else with `decimals`.
std::string Number(double value, int decimals = 1);

/// Histograms of one figure (ReportMetrics()[metricIndex]) for every run, on one shared axis
/// (HistogramAxisOf), bars of the runs side by side.
std::string HistogramSvg(const std::vector<RunSummary>& runs, std::size_t metricIndex);

/// One line of a line chart.
struct Series {
    std::vector<std::pair<double, double>> points;
    std::string colour;
    bool dashed = false;
    std::string name; ///< shown when a point is hovered
};

/// A line chart of `series` on shared axes, x from the smallest to the largest x, y from 0; ticks at
/// `xTicks` (empty: six even ones).
std::string LineChartSvg(const std::string& title, const std::string& xLabel,
                         const std::vector<Series>& series, const std::vector<double>& xTicks = {});

} // namespace Tools::Report
