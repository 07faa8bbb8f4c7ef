// Synthesised clips: pitch, glides, envelopes, noise colour, levels and determinism.

#include "engine/audio/SoundSynth.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

/// Sign changes from negative to non-negative per second over [from, to) seconds: a tone's frequency.
float Crossings(const AudioClip& clip, float from, float to) {
    const auto& s = clip.Samples();
    const auto a = static_cast<std::size_t>(from * static_cast<float>(clip.SampleRate()));
    // An end time past the clip is cut to its last sample, though the division below still uses
    // the whole requested span.
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * static_cast<float>(clip.SampleRate())));
    int n = 0;
    // Each step looks back at s[i - 1], so starting at a + 1 keeps the index valid when the window
    // begins at sample 0.
    for (std::size_t i = a + 1; i < b; ++i)
        if (s[i - 1] < 0 && s[i] >= 0)
            ++n;
    return static_cast<float>(n) / (to - from);
}

// Largest absolute sample in [from, to) seconds, on the 16-bit scale. The default end lies beyond
// any clip used here, and a window without samples gives 0.
int Peak(const AudioClip& clip, float from = 0.0f, float to = 1e9f) {
    int peak = 0;
    const auto& s = clip.Samples();
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(clip.SampleRate());
        if (t >= from && t < to)
            peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    }
    return peak;
}

// Almost a rectangle: 1 ms of attack, no decay, full sustain and 1 ms of release, so pitch and
// peak can be measured with hardly any influence from the envelope.
const Envelope flat{0.001f, 0.0f, 1.0f, 0.001f};

TEST(SoundSynth, ToneHasItsPitchLengthAndLevel) {
    const AudioClip clip = SoundSynth().Tone(440.0f, 0.0f, 1.0f, 0.5f, Waveform::Sine, flat).Build("a");
    EXPECT_EQ(clip.Name(), "a");
    EXPECT_EQ(clip.Samples().size(), 44100u);
    EXPECT_NEAR(Crossings(clip, 0.0f, 1.0f), 440.0f, 3.0f);
    EXPECT_NEAR(Peak(clip), 0.5 * 32767, 200) << "a quiet sound is not made louder";
}

TEST(SoundSynth, ChirpGlidesFromItsStartToItsEndFrequency) {
    const AudioClip clip =
        SoundSynth().Chirp(200.0f, 1600.0f, 0.0f, 1.0f, 0.5f, Waveform::Sine, flat).Build("up");
    // The glide is exponential: the frequency at time t is 200 * 8^t. Each window is compared with
    // the value at its middle, about 222 Hz at 0.05 s and 1442 Hz at 0.95 s. A linear glide would
    // give 270 and 1530 Hz, outside both tolerances.
    EXPECT_NEAR(Crossings(clip, 0.0f, 0.1f), 200.0f * std::pow(8.0f, 0.05f), 25.0f);
    EXPECT_NEAR(Crossings(clip, 0.9f, 1.0f), 200.0f * std::pow(8.0f, 0.95f), 60.0f);
}

TEST(SoundSynth, EnvelopeRisesHoldsAndFadesToSilence) {
    // Attack 0.1 s, decay 0.1 s, sustain level 0.5, release 0.2 s. In a voice of 1 s the release
    // starts at 0.8 s, so at 0.9 s the level is halfway from 0.5 to 0, which is 0.25.
    const Envelope env{0.1f, 0.1f, 0.5f, 0.2f};
    EXPECT_FLOAT_EQ(env.Level(0.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(env.Level(0.05f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(env.Level(0.1f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(env.Level(0.5f, 1.0f), 0.5f);
    EXPECT_NEAR(env.Level(0.9f, 1.0f), 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(env.Level(1.0f, 1.0f), 0.0f);
    // A voice shorter than its attack fades from where it got to, never jumping up.
    const Envelope slow{0.5f, 0.1f, 0.5f, 0.1f};
    // The attack alone would have reached 0.15 / 0.5 = 0.3 by now, so a higher level means a jump,
    // for instance to the sustain level.
    EXPECT_LE(slow.Level(0.15f, 0.2f), 0.3f);

    const AudioClip clip = SoundSynth().Tone(300.0f, 0.0f, 1.0f, 0.8f, Waveform::Square, env).Build("env");
    // A square wave sits at plus or minus its level, so the peak follows the envelope directly: at
    // most about 0.1 in the first 10 ms against nearly 1 at the end of the attack.
    EXPECT_LT(Peak(clip, 0.0f, 0.01f), Peak(clip, 0.1f, 0.12f) / 5);
    // With 5 ms of the 200 ms release left, the level is 0.5 * 0.025, and 0.8 * 0.0125 * 32767 is
    // about 328.
    EXPECT_LT(Peak(clip, 0.995f), 400) << "ends near silence, no click";
}

TEST(SoundSynth, LowPassedNoiseIsDullerThanWhiteNoise) {
    const AudioClip white = SoundSynth().Noise(0.0f, 0.5f, 0.5f, 0.0f, 0.0f, flat).Build("white");
    const AudioClip dull = SoundSynth().Noise(0.0f, 0.5f, 0.5f, 400.0f, 400.0f, flat).Build("dull");
    // Noise has no pitch; here the crossing rate measures brightness, as removing high frequencies
    // leaves fewer sign changes.
    EXPECT_GT(Crossings(white, 0.0f, 0.5f), 4.0f * Crossings(dull, 0.0f, 0.5f));
    EXPECT_GT(Peak(dull), 500) << "still audible";
}

TEST(SoundSynth, VoicesStartAtTheirTimeAndLoudMixesAreKeptFromClipping) {
    SoundSynth synth;
    // The two voices overlap completely and could add up to 1.8 times full scale, so Build has to
    // scale the mix down. The bounds below want the peak between 0.9 and 0.98 of full scale, with
    // 1 allowed for rounding.
    synth.Tone(220.0f, 0.25f, 0.25f, 0.9f, Waveform::Saw, flat)
        .Tone(330.0f, 0.25f, 0.25f, 0.9f, Waveform::Square, flat);
    const AudioClip clip = synth.Build("chord");
    EXPECT_FLOAT_EQ(synth.Duration(), 0.5f);
    EXPECT_EQ(Peak(clip, 0.0f, 0.249f), 0) << "silence before the voices start";
    EXPECT_LE(Peak(clip), 32767 * 0.98 + 1);
    EXPECT_GT(Peak(clip), 32767 * 0.9);
}

TEST(SoundSynth, SameVoicesGiveTheSameSamples) {
    auto make = [] {
        return SoundSynth()
            .Noise(0.0f, 0.2f, 0.6f, 2000.0f, 100.0f)
            .Chirp(900.0f, 300.0f, 0.05f, 0.2f, 0.4f)
            .Build("x");
    };
    // Each call builds a new synth, so the noise must not depend on a random state carried over
    // from an earlier one.
    EXPECT_EQ(make().Samples(), make().Samples());
}

TEST(SoundSynth, NoteFrequenciesFollowEqualTemperament) {
    EXPECT_FLOAT_EQ(SoundSynth::NoteFrequency(69), 440.0f);
    EXPECT_FLOAT_EQ(SoundSynth::NoteFrequency(81), 880.0f);
    // Nine semitones below note 69: 440 * 2^(-9/12) is about 261.63.
    EXPECT_NEAR(SoundSynth::NoteFrequency(60), 261.63f, 0.01f);
}

} // namespace
