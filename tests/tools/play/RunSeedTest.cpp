// Which seed a run deals from: a window or a browser draws a fresh one at every launch, a headless run and
// the report keep the fixed default, and a given seed fixes any of them.

#include "tools/play/RunSeed.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace {

using Tools::Play::RunKind;

TEST(RunSeedTest, EachKindOfRunTakesItsSeedFromTheGivenOneTheEntropyOrTheDefault) {
    int draws = 0;
    const auto entropy = [&draws] { return 1000u + static_cast<std::uint64_t>(++draws); };
    struct Case {
        RunKind kind;
        std::optional<std::uint64_t> given;
        std::uint64_t expected;
        bool draws;
    };
    const Case cases[] = {
        {RunKind::Window, std::nullopt, 0, true},
        {RunKind::Browser, std::nullopt, 0, true},
        {RunKind::Headless, std::nullopt, Tools::Play::DefaultSeed, false},
        {RunKind::Report, std::nullopt, Tools::Play::DefaultSeed, false},
        {RunKind::Window, 7u, 7, false},
        {RunKind::Browser, 0u, 0, false},
        {RunKind::Headless, 42u, 42, false},
        {RunKind::Report, 9u, 9, false},
    };
    for (const Case& c : cases) {
        const int before = draws;
        const std::uint64_t seed = Tools::Play::RunSeed(c.kind, c.given, entropy);
        EXPECT_EQ(draws - before, c.draws ? 1 : 0) << static_cast<int>(c.kind);
        if (c.draws)
            EXPECT_EQ(seed, 1000u + static_cast<std::uint64_t>(draws)) << "the drawn seed is used as drawn";
        else
            EXPECT_EQ(seed, c.expected) << static_cast<int>(c.kind);
    }
}

TEST(RunSeedTest, LaunchesWithoutASeedDrawDifferentOnesFromTheSystem) {
    std::set<std::uint64_t> seeds;
    for (int launch = 0; launch < 8; ++launch)
        seeds.insert(Tools::Play::RunSeed(RunKind::Window, std::nullopt));
    // 32 random bits each: eight draws that are not all different would be a broken source.
    EXPECT_EQ(seeds.size(), 8u);
}

} // namespace
