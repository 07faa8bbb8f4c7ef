// What a report's games log reaches the terminal once a line, in the order the games first said it, with how
// often; the text the workers carry it in survives the trip, and a damaged one is left out.

#include "tools/report/ReportLog.h"

#include <gtest/gtest.h>

namespace {

using Engine::LogLevel;

TEST(ReportLogTest, EachLineIsSaidOnceInTheOrderOfTheFirstGameThatSaidItWithHowOften) {
    // Two workers: one played games 0 and 2, the other game 1; game 1's record arrives first.
    Tools::Report::ReportLog first, second, report;
    first.Add({{LogLevel::Warning, "board full"}, {LogLevel::Warning, "board full"}});
    const std::string game0 = first.Drain();
    first.Add({{LogLevel::Warning, "board full"}, {LogLevel::Error, "no coin template"}});
    const std::string game2 = first.Drain();
    EXPECT_EQ(first.Drain(), "") << "drained: nothing left to carry";
    second.Add({{LogLevel::Warning, "unknown value é"}});
    report.Take(1, second.Drain());
    report.Take(0, game0);
    report.Take(2, game2);
    report.Take(3, "not the workers' text");
    report.Take(3, R"([[1], [1, 2], "a line"])");

    const Engine::LogCapture log;
    report.Say(4);
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].message, "board full (3 times in 2 of 4 report games)");
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[1].message, "unknown value é (once in 1 of 4 report games)");
    EXPECT_EQ(log.Lines()[2].message, "no coin template (once in 1 of 4 report games)");
    EXPECT_EQ(log.Lines()[2].level, LogLevel::Error);
}

TEST(ReportLogTest, GamesThatSaidNothingSayNothing) {
    Tools::Report::ReportLog report;
    report.Take(0, "");
    const Engine::LogCapture log;
    report.Say(10);
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
