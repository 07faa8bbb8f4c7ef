// The arithmetic behind the report's figures, on small lists whose answers are worked out by hand: the
// quantiles and summaries, the histogram bins, the shared axis of the histograms, the chart scales and the
// heat map's shades.

#include "tools/report/ReportStatistics.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using Tools::Report::Histogram;
using Tools::Report::MakeHistogram;
using Tools::Report::MetricSummary;

// The rank is q * (count - 1), counted from 0, and a fractional rank takes that share of the gap
// to the next value. For {1, 3, 9, 11} at 0.5 the rank is 1.5, giving 3 + 0.5 * (9 - 3) = 6. The
// list must already be sorted.
TEST(ReportStatisticsTest, QuantilesInterpolateBetweenNeighbours) {
    struct Case {
        std::vector<double> sorted;
        double q;
        double expected;
    };
    const Case cases[] = {
        {{}, 0.5, 0.0},                  // none
        {{7}, 0.0, 7.0},                 // one value is every quantile
        {{7}, 0.9, 7.0},                 //
        {{1, 3, 9}, 0.5, 3.0},           // odd count: the middle one
        {{1, 3, 9, 11}, 0.5, 6.0},       // even count: halfway between the middle two
        {{1, 3, 9, 11}, 0.0, 1.0},       // the ends
        {{1, 3, 9, 11}, 1.0, 11.0},      //
        {{0, 10, 20, 30, 40}, 0.1, 4.0}, // 0.1 * 4 = 0.4 of the way from 0 to 10
        {{0, 10, 20, 30, 40}, 0.9, 36.0},
        {{2, 2, 2, 5}, 0.5, 2.0}, // ties
        {{2, 2, 5, 5}, 0.5, 3.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sorted.size() << " values, q " << c.q);
        EXPECT_DOUBLE_EQ(Tools::Report::Quantile(c.sorted, c.q), c.expected);
    }
}

// Unlike Quantile, Summarize accepts unsorted values.
TEST(ReportStatisticsTest, ASummaryTakesTheValuesInAnyOrder) {
    struct Case {
        const char* name;
        std::vector<double> values;
        MetricSummary expected; // mean, median, min, max, p10, p90
    };
    // For {9, 1, 5} the 10th percentile has rank 0.2, so 1 + 0.2 * 4 = 1.8, and the 90th has rank
    // 1.8, so 5 + 0.8 * 4 = 8.2. In the last row 96 pulls the mean to 20 while the median stays 1;
    // its 90th percentile is 1 + 0.6 * 95, which is 58 but for rounding.
    const Case cases[] = {
        {"none", {}, {0, 0, 0, 0, 0, 0}},
        {"one", {4}, {4, 4, 4, 4, 4, 4}},
        {"odd count, unsorted", {9, 1, 5}, {5, 5, 1, 9, 1.8, 8.2}},
        {"even count", {4, 1, 3, 2}, {2.5, 2.5, 1, 4, 1.3, 3.7}},
        {"all alike", {6, 6, 6, 6}, {6, 6, 6, 6, 6, 6}},
        {"ties and one far out", {1, 1, 1, 1, 96}, {20, 1, 1, 96, 1, 57.999999999999993}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MetricSummary s = Tools::Report::Summarize(c.values);
        EXPECT_DOUBLE_EQ(s.mean, c.expected.mean);
        EXPECT_DOUBLE_EQ(s.median, c.expected.median);
        EXPECT_DOUBLE_EQ(s.min, c.expected.min);
        EXPECT_DOUBLE_EQ(s.max, c.expected.max);
        EXPECT_DOUBLE_EQ(s.p10, c.expected.p10);
        EXPECT_DOUBLE_EQ(s.p90, c.expected.p90);
    }
}

TEST(ReportStatisticsTest, HistogramsBinWholeNumbersOneApartAndCountEveryValueOnce) {
    struct Case {
        const char* name;
        std::vector<double> values;
        double from, to;
        int maxBins;
        bool whole;
        double expectedFrom, expectedWidth;
        std::vector<int> expectedCounts;
    };
    // Whole numbers 0 to 20 are 21 values, which five bins can hold only at a width of 5: 0 and 4
    // share the first bin, 5 and 9 the second, and 20 falls in the fifth. Values off the axis go
    // to the nearest end bin, so no game is lost from the counts.
    const Case cases[] = {
        {"no values: one bin", {}, 0, 0, 20, true, 0, 1, {0}},
        {"one value: its own bin", {3}, 3, 3, 20, true, 3, 1, {1}},
        {"whole numbers: a bin each, the largest too", {0, 1, 1, 4}, 0, 4, 20, true, 0, 1, {1, 2, 0, 0, 1}},
        {"a wide range: wider whole bins", {0, 4, 5, 9, 20}, 0, 20, 5, true, 0, 5, {2, 2, 0, 0, 1}},
        {"beyond the axis: the end bins", {-5, 2, 50}, 0, 3, 20, true, 0, 1, {1, 0, 1, 1}},
        {"fractions: equal bins, the top value in the last", {0.0, 0.5, 1.0}, 0, 1, 2, false, 0, 0.5, {1, 2}},
        {"fractions all alike: a range of one", {2.5, 2.5}, 2.5, 2.5, 4, false, 2.5, 0.25, {2, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Histogram h = MakeHistogram(c.values, c.from, c.to, c.maxBins, c.whole);
        EXPECT_DOUBLE_EQ(h.from, c.expectedFrom);
        EXPECT_DOUBLE_EQ(h.BinWidth(), c.expectedWidth);
        // Comparing whole lists checks the number of bins as well as what each holds.
        EXPECT_EQ(h.counts, c.expectedCounts);
    }
}

TEST(ReportStatisticsTest, TheHistogramsShareAnAxisThatLeavesTheLongTailOut) {
    struct Case {
        const char* name;
        std::vector<std::vector<double>> runs;
        double low, high, largest;
    };
    std::vector<double> hundred;
    // The values 1 to 99 and then 5000 in place of 100: a single game far out in the tail.
    for (int i = 1; i <= 100; ++i)
        hundred.push_back(i == 100 ? 5000 : i);
    // The end is the value at rank 0.97 * (count - 1) rounded down, so it is always a value some
    // game had. In the two-run row, {5, 6, 7} ends at 6 and {2, 3, 40} at 3; the axis takes the
    // lower start, 2, and the higher end, 6. The empty run between them is skipped, as counting it
    // as zero would pull the start to 0.
    const Case cases[] = {
        {"no runs", {}, 0, 0, 0},
        {"only empty runs", {{}, {}}, 0, 0, 0},
        {"one value", {{8}}, 8, 8, 8},
        {"a tail: the axis ends at 97% of the games", {hundred}, 1, 97, 5000}, // rank 0.97 * 99 = 96
        // Three values: rank 0.97 * 2 is the second (no interpolation).
        {"two runs: the lowest low, the highest end", {{5, 6, 7}, {}, {2, 3, 40}}, 2, 6, 40},
        {"unsorted values", {{9, 1, 4}}, 1, 4, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto axis = Tools::Report::HistogramAxisOf(c.runs);
        EXPECT_DOUBLE_EQ(axis.low, c.low);
        EXPECT_DOUBLE_EQ(axis.high, c.high);
        EXPECT_DOUBLE_EQ(axis.largest, c.largest);
    }
}

TEST(ReportStatisticsTest, ScalesStepByWholeNumbersAndHeatShadesRunFromLowToHigh) {
    struct Scale {
        double largest;
        double step;
    };
    // A largest value of 5 over 4 steps needs 1.25 a step, rounded up to 2; 17 needs 4.25, rounded
    // up to 5. The step never drops below 1, even for 0 or 0.3.
    for (const Scale& c : {Scale{0, 1}, Scale{1, 1}, Scale{4, 1}, Scale{5, 2}, Scale{17, 5}, Scale{0.3, 1}})
        EXPECT_DOUBLE_EQ(Tools::Report::ScaleStep(c.largest, 4), c.step) << c.largest;
    struct Shade {
        double value, low, high, shade;
    };
    // The shade is (value - low) / (high - low), so 3 between 2 and 6 gives 0.25. When low equals
    // high that would divide zero by zero, and the middle shade 0.5 is used.
    for (const Shade& c : {Shade{2, 2, 6, 0}, Shade{6, 2, 6, 1}, Shade{3, 2, 6, 0.25}, Shade{4, 4, 4, 0.5}})
        EXPECT_DOUBLE_EQ(Tools::Report::HeatShade(c.value, c.low, c.high), c.shade) << c.value;
}

} // namespace
