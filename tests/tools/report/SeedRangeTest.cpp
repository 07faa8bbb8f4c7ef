// The seeds a report names: one seed, an ordinary range, and ranges that wrap past the largest seed to 0
// as the games play them.

#include "tools/report/ReportData.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

TEST(SeedRangeTest, NamesTheSeedsAsTheGamesPlayThem) {
    constexpr std::uint64_t top = UINT64_MAX;
    const struct {
        std::uint64_t first;
        int games;
        const char* shown;
    } cases[] = {
        {5, 1, "seed 5"},
        {5, 3, "seeds 5 to 7"},
        {top, 1, "seed 18446744073709551615"},
        {top - 1, 2, "seeds 18446744073709551614 to 18446744073709551615"},
        {top, 2, "seeds 18446744073709551615 and 0"},
        {top, 3, "seeds 18446744073709551615 and 0 to 1"},
        {top - 1, 4, "seeds 18446744073709551614 to 18446744073709551615 and 0 to 1"},
        {0, 1000000, "seeds 0 to 999999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tools::Report::SeedRange(c.first, c.games), c.shown) << c.first << " + " << c.games;
}

} // namespace
