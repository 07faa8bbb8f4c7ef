// SourcePlan: the browser's sound choices (gain, the effect source, the music kept) without OpenAL.

#include "engine/audio/openal/SourcePlan.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using Engine::SourcePlan;
using Engine::SourceState;

namespace {

// Feeds plain values to SourcePlan's static functions and compares their answers. A volume becomes
// a gain, a pool of source states and a copy limit decide which source an effect takes, and the
// state of the music source decides whether a repeated request leaves it running. A SourceState is
// only a playing flag and a buffer number, with 0 for no buffer. No state passes from one test to
// the next.
TEST(SourcePlanTest, GainIsTheVolumeKeptBetweenSilenceAndFull) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // NaN needs a case of its own: every ordered comparison with it is false, so a plain clamp can
    // let it through, while the expected gain is silence.
    const struct {
        float volume, gain;
    } cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.4f, 0.4f}, {1.0f, 1.0f},
                 {3.0f, 1.0f},  {inf, 1.0f},  {-inf, 0.0f}, {nan, 0.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(SourcePlan::Gain(c.volume), c.gain) << "volume " << c.volume;
}

constexpr unsigned hit = 7, other = 5;
// stoppedHit still holds its buffer number but no longer plays, which tells a check of the buffer
// alone from one that also looks at the playing flag.
constexpr SourceState freeSource{false, 0}, playingHit{true, hit}, playingOther{true, other},
    stoppedHit{false, hit};

// One request for the buffer hit. chosen is an index into pool, or NoSource when the request is
// dropped; a maxCopies of 0 sets no limit.
struct EffectCase {
    std::string name;
    std::vector<SourceState> pool;
    int maxCopies;
    int chosen;
};

TEST(SourcePlanTest, AnEffectTakesTheFirstQuietSourceUnlessItsCopiesOrThePoolAreFull) {
    const EffectCase cases[] = {
        {"AllQuiet", {freeSource, freeSource, freeSource}, 0, 0},
        {"SkipsThePlayingOnes", {playingOther, playingHit, freeSource}, 0, 2},
        {"EveryoneBusyDropsTheNewest", {playingOther, playingHit, playingOther}, 0, SourcePlan::NoSource},
        {"NoPoolNoSound", {}, 0, SourcePlan::NoSource},
        {"CopyLimitReached", {playingHit, playingHit, freeSource}, 2, SourcePlan::NoSource},
        {"CopyLimitNotYetReached", {playingHit, playingHit, freeSource}, 3, 2},
        {"OtherClipsAreNoCopies", {playingOther, playingOther, freeSource}, 1, 2},
        // A source that finished keeps its buffer queued: it is quiet, no copy, and the first one to take.
        {"FinishedSourceIsNoCopy", {stoppedHit, playingHit, freeSource}, 2, 0},
        {"ZeroMeansNoLimit", {playingHit, playingHit, playingHit, freeSource}, 0, 3},
    };
    // The limit is tested against copies already playing: two copies with a limit of 2 drop the
    // request although source 2 is free, while a limit of 3 lets it take source 2.
    for (const EffectCase& c : cases)
        EXPECT_EQ(SourcePlan::ChooseEffectSource(c.pool, hit, c.maxCopies), c.chosen) << c.name;
}

TEST(SourcePlanTest, CopiesCountOnlyPlayingSourcesOfThatBuffer) {
    // For hit, sources 0 and 3 count and the stopped source 1 does not; for other, only source 2
    // counts.
    const std::vector<SourceState> pool{playingHit, stoppedHit, playingOther, playingHit, freeSource};
    EXPECT_EQ(SourcePlan::Copies(pool, hit), 2);
    EXPECT_EQ(SourcePlan::Copies(pool, other), 1);
    EXPECT_EQ(SourcePlan::Copies(pool, 0), 0); // "no buffer" is never a clip's copy
}

TEST(SourcePlanTest, TheSameMusicStillPlayingKeepsGoing) {
    EXPECT_TRUE(SourcePlan::KeepsMusic({true, hit}, hit));
    EXPECT_FALSE(SourcePlan::KeepsMusic({true, other}, hit)); // another clip replaces it
    EXPECT_FALSE(SourcePlan::KeepsMusic({false, hit}, hit));  // it ended: start it again
    // Equal buffer numbers are not enough: an idle source without a buffer is not music that keeps
    // going.
    EXPECT_FALSE(SourcePlan::KeepsMusic({false, 0}, 0));
}

} // namespace
