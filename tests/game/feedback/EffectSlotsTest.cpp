// EffectSlots::Step, the frame of every pooled effect: a busy slot ages by the frame and is shown at its
// progress, one with a delay waits first, a slot whose progress reaches 1 or whose effect gives up is freed
// once (its ending runs), and a free slot is never touched.

#include "game/feedback/EffectSlots.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace EffectSlots = MainGame::Feedback::EffectSlots;

struct Timed {
    float age = -1.0f;
};
struct Delayed {
    float age = -1.0f;
    float delay = 0.0f;
};

struct Seen {
    std::vector<std::size_t> animated;
    std::vector<float> progress;
    std::vector<std::size_t> expired;
};

TEST(EffectSlotsStep, AgesBusySlotsHandsTheirProgressAndFreesTheFinishedOnes) {
    // Duration 2, frames of 0.5: a fresh slot, one a frame from its end, one past it, a free one.
    std::vector<Timed> slots{{0.0f}, {1.5f}, {1.9f}, {-1.0f}};
    Seen seen;
    const int busy = EffectSlots::Step(
        slots, 0.5f, 2.0f,
        [&](std::size_t i, Timed&, float t) {
            seen.animated.push_back(i);
            seen.progress.push_back(t);
            return true;
        },
        [&](std::size_t i, Timed&) { seen.expired.push_back(i); });
    EXPECT_EQ(busy, 1);
    EXPECT_EQ(seen.animated, (std::vector<std::size_t>{0}));
    EXPECT_EQ(seen.progress, (std::vector<float>{0.25f}));
    EXPECT_EQ(seen.expired, (std::vector<std::size_t>{1, 2})) << "a progress of exactly 1 is the end";
    EXPECT_EQ(slots[0].age, 0.5f);
    for (std::size_t i = 1; i < slots.size(); ++i)
        EXPECT_LT(slots[i].age, 0.0f) << "slot " << i << " is free";
    EXPECT_EQ(slots[3].age, -1.0f) << "a free slot does not age";
}

TEST(EffectSlotsStep, AnEffectThatGivesUpIsFreedAndEnded) {
    std::vector<Timed> slots{{0.0f}, {0.0f}};
    std::vector<std::size_t> expired;
    const int busy = EffectSlots::Step(
        slots, 0.1f, 1.0f, [](std::size_t i, Timed&, float) { return i == 0; },
        [&](std::size_t i, Timed&) { expired.push_back(i); });
    EXPECT_EQ(busy, 1);
    EXPECT_EQ(expired, (std::vector<std::size_t>{1}));
    EXPECT_LT(slots[1].age, 0.0f);
    EXPECT_EQ(EffectSlots::Take(slots), 1u) << "the freed slot is the next one taken";
}

TEST(EffectSlotsStep, ADelayedSlotWaitsWithProgressBelowZeroThenRuns) {
    std::vector<Delayed> slots{{0.0f, 0.5f}};
    std::vector<float> progress;
    int ended = 0;
    for (int frame = 0; frame < 4; ++frame)
        EffectSlots::Step(
            slots, 0.25f, 1.0f,
            [&](std::size_t, Delayed&, float t) {
                progress.push_back(t);
                return true;
            },
            [&](std::size_t, Delayed&) { ++ended; });
    EXPECT_EQ(progress, (std::vector<float>{-0.25f, 0.0f, 0.25f, 0.5f}));
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(slots[0].age, 1.0f);
}

} // namespace
