// The daily board: the UTC day of a moment, the day's seed (the same on every build and machine: a change
// would deal another board to players of the same day), and its best score kept per day.

#include "tools/play/DailyBoard.h"

#include "engine/prefs/Preferences.h"

#include <chrono>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace std::chrono;

TEST(DailyBoardTest, TheDayIsTheUtcDateOfTheMoment) {
    struct Case {
        sys_seconds when;
        const char* day;
    };
    const Case cases[] = {
        {sys_days{year{1970} / 1 / 1}, "1970-01-01"},
        {sys_days{year{2024} / 2 / 29} + hours{12}, "2024-02-29"},
        {sys_days{year{2026} / 12 / 26} + hours{23} + minutes{59} + seconds{59}, "2026-12-26"},
        {sys_days{year{2026} / 12 / 27}, "2026-12-27"},
        {sys_days{year{2099} / 12 / 31} + hours{6}, "2099-12-31"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tools::Play::DayOf(c.when), c.day);
}

TEST(DailyBoardTest, EveryPlayerOfADayGetsItsSeedAndTheNextDayAnother) {
    // The figure is fixed: every build and machine must deal this board on that day.
    EXPECT_EQ(Tools::Play::DailySeed("2026-12-26"), Tools::Play::DailySeed(std::string("2026-12-26")));
    EXPECT_EQ(Tools::Play::DailySeed("2026-12-26"), 16210602703719591898ull);
    std::set<std::uint64_t> seeds;
    for (sys_days day = sys_days{year{2026} / 1 / 1}; day < sys_days{year{2027} / 1 / 1}; day += days{1})
        seeds.insert(Tools::Play::DailySeed(Tools::Play::DayOf(day)));
    EXPECT_EQ(seeds.size(), 365u) << "no two days of a year share a board";
}

TEST(DailyBoardTest, TheBestScoreIsKeptPerDayAndOnlyRaised) {
    Engine::Preferences::OpenInMemory();
    EXPECT_EQ(Tools::Play::DailyBestKey("2026-12-26"), "DAILY_BEST_20261226");
    EXPECT_TRUE(Tools::Play::KeepDailyScore("2026-12-26", 30));
    EXPECT_FALSE(Tools::Play::KeepDailyScore("2026-12-26", 30));
    EXPECT_FALSE(Tools::Play::KeepDailyScore("2026-12-26", 12));
    EXPECT_TRUE(Tools::Play::KeepDailyScore("2026-12-27", 5)) << "another day has a best of its own";
    EXPECT_TRUE(Tools::Play::KeepDailyScore("2026-12-26", 41));
    EXPECT_EQ(Engine::Preferences::GetInt("DAILY_BEST_20261226"), 41);
    EXPECT_EQ(Engine::Preferences::GetInt("DAILY_BEST_20261227"), 5);
    EXPECT_TRUE(Tools::Play::KeepDailyScore("2026-12-28", 0)) << "a first game of the day counts, even of 0";
}

} // namespace
