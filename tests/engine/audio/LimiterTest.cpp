// The mix limiter: quiet sound passes untouched, a sum far beyond full scale stays under the ceiling, and
// the gain comes back after the loud part.

#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using Engine::Limiter;

namespace {

/// `frames` stereo frames of a sine of `amplitude`.
std::vector<float> Sine(int frames, float amplitude, float hz = 440.0f) {
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const float v = amplitude * std::sin(6.2831853f * hz * static_cast<float>(i) / 44100.0f);
        samples[static_cast<std::size_t>(i) * 2] = v;
        samples[static_cast<std::size_t>(i) * 2 + 1] = -v;
    }
    return samples;
}

float Peak(const std::vector<float>& samples, std::size_t from = 0) {
    float peak = 0.0f;
    for (std::size_t i = from; i < samples.size(); ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

} // namespace

TEST(Limiter, KeepsEveryMixUnderItsCeilingAndLeavesQuietOnesAlone) {
    struct Case {
        float amplitude;
        bool changed;
    };
    // Six full-scale sounds at once add up to six times full scale.
    for (const Case c : {Case{0.3f, false}, Case{0.88f, false}, Case{1.0f, true}, Case{6.0f, true}}) {
        Limiter limiter;
        std::vector<float> samples = Sine(44100, c.amplitude);
        const std::vector<float> before = samples;
        limiter.Process(samples.data(), 44100, 2);
        EXPECT_LE(Peak(samples), limiter.Ceiling()) << c.amplitude;
        EXPECT_EQ(samples != before, c.changed) << c.amplitude;
        if (c.changed) {
            EXPECT_GT(Peak(samples), limiter.Ceiling() * 0.95f) << "limited, not muted: " << c.amplitude;
        }
    }
}

TEST(Limiter, TheGainRecoversAfterALoudBurst) {
    Limiter limiter;
    std::vector<float> loud = Sine(4410, 4.0f);
    limiter.Process(loud.data(), 4410, 2);
    EXPECT_LT(limiter.Gain(), 0.3f);
    std::vector<float> quiet = Sine(44100, 0.3f);
    limiter.Process(quiet.data(), 44100, 2);
    EXPECT_GT(limiter.Gain(), 0.99f);
    EXPECT_NEAR(Peak(quiet, quiet.size() / 2), 0.3f, 0.01f) << "a second later the quiet part plays as it is";
}
