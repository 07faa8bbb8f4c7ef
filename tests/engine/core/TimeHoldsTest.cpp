// The time scale has one owner: every combination of reasons that hold the game gives scale 0, and letting
// go of the reasons one by one, in any order, gives the running scale back only once the last is gone.

#include "engine/core/Time.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Time;
using Engine::TimeHold;

constexpr std::array<TimeHold, 5> allReasons{TimeHold::PlayerPause, TimeHold::Away, TimeHold::Dialog,
                                             TimeHold::ReplayPause, TimeHold::Sideways};

struct TimeHoldsTest : ::testing::Test {
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
};

TEST_F(TimeHoldsTest, EveryCombinationOfReasonsHoldsAndEveryReleaseOrderRestoresTheRunningScale) {
    for (const float running : {1.0f, 0.5f}) {
        for (unsigned mask = 0; mask < (1u << allReasons.size()); ++mask) {
            Time::Reset();
            Time::SetTimeScale(running);
            std::vector<TimeHold> held;
            for (std::size_t i = 0; i < allReasons.size(); ++i)
                if (mask & (1u << i))
                    held.push_back(allReasons[i]);
            // Every order of letting go (held is sorted by enumerator, so this walks all permutations).
            do {
                for (TimeHold reason : held)
                    Time::Hold(reason);
                const std::string what = "mask " + std::to_string(mask) + " at " + std::to_string(running);
                EXPECT_EQ(Time::TimeScale(), held.empty() ? running : 0.0f) << what;
                for (std::size_t i = 0; i < held.size(); ++i) {
                    Time::Release(held[i]);
                    const bool last = i + 1 == held.size();
                    EXPECT_EQ(Time::TimeScale(), last ? running : 0.0f) << what << ", released " << i + 1;
                    EXPECT_FALSE(Time::IsHeld(held[i]));
                }
            } while (std::next_permutation(held.begin(), held.end()));
        }
    }
}

TEST_F(TimeHoldsTest, HoldingTwiceNeedsOneReleaseAndReleasingAnotherReasonChangesNothing) {
    Time::Hold(TimeHold::PlayerPause);
    Time::Hold(TimeHold::PlayerPause);
    Time::Release(TimeHold::Dialog); // never held
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Time::Release(TimeHold::PlayerPause);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TimeHoldsTest, AHeldClockRunsNoGameTime) {
    Time::BeginFrame(0.1f);
    Time::Hold(TimeHold::Dialog);
    const double before = Time::GameTime();
    Time::BeginFrame(0.1f);
    EXPECT_EQ(Time::GameTime(), before);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    Time::Release(TimeHold::Dialog);
    Time::BeginFrame(0.1f);
    EXPECT_GT(Time::GameTime(), before);
}

} // namespace
