/*
 * Collects voices and renders them into one 16-bit clip. Tone, Chirp and Noise fill in a Voice and
 * hand it to Add, which returns the synth so that calls chain. Build sums the voices into a float
 * mix, shaping each by its envelope, and scales the whole only at the end. It leaves the voice
 * list as it was, so it can be called again.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

namespace {
constexpr double twoPi = 6.283185307179586;
}

float Envelope::Level(float t, float duration) const {
    if (t < 0.0f || t >= duration)
        return 0.0f;
    const float releaseStart = std::max(0.0f, duration - release);
    float level;
    // A zero attack or decay never enters its branch, so neither division is by zero.
    if (t < attack)
        level = t / attack;
    else if (t < attack + decay)
        level = 1.0f - (1.0f - sustain) * (t - attack) / decay;
    else
        level = sustain;
    if (t >= releaseStart && release > 0.0f) {
        // Fade from wherever the envelope is when the release begins.
        const float atRelease =
            releaseStart < attack ? releaseStart / std::max(attack, 1e-6f)
            : releaseStart < attack + decay
                ? 1.0f - (1.0f - sustain) * (releaseStart - attack) / std::max(decay, 1e-6f)
                : sustain;
        level = atRelease * (1.0f - (t - releaseStart) / release);
    }
    return std::clamp(level, 0.0f, 1.0f);
}

SoundSynth& SoundSynth::Add(const Voice& voice) {
    voices.push_back(voice);
    return *this;
}

SoundSynth& SoundSynth::Tone(float frequency, float start, float duration, float volume, Waveform waveform,
                             Envelope envelope) {
    // Equal end frequencies make Build skip the glide.
    return Chirp(frequency, frequency, start, duration, volume, waveform, envelope);
}

SoundSynth& SoundSynth::Chirp(float from, float to, float start, float duration, float volume,
                              Waveform waveform, Envelope envelope) {
    Voice v;
    v.waveform = waveform;
    v.startFrequency = from;
    v.endFrequency = to;
    v.start = start;
    v.duration = duration;
    v.volume = volume;
    v.envelope = envelope;
    return Add(v);
}

SoundSynth& SoundSynth::Noise(float start, float duration, float volume, float cutoffFrom, float cutoffTo,
                              Envelope envelope) {
    Voice v;
    v.waveform = Waveform::Noise;
    // For noise the two frequency fields carry the filter's cut-offs.
    v.startFrequency = cutoffFrom;
    v.endFrequency = cutoffTo;
    v.start = start;
    v.duration = duration;
    v.volume = volume;
    v.envelope = envelope;
    return Add(v);
}

float SoundSynth::Duration() const {
    // Silent voices count too, so one can lengthen a clip with silence; with no voices the length
    // is 0.
    float end = 0.0f;
    for (const Voice& v : voices)
        end = std::max(end, v.start + v.duration);
    return end;
}

float SoundSynth::NoteFrequency(int midiNote) {
    // Twelve notes double the frequency: 81 gives 880 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

AudioClip SoundSynth::Build(std::string name) const {
    const auto total = static_cast<std::size_t>(std::ceil(Duration() * static_cast<float>(sampleRate)));
    std::vector<float> mix(total, 0.0f);
    const double rate = sampleRate;
    // Restarted in each Build for repeatable output, but shared by its voices so that two noise
    // bursts differ. It must not be zero, or the shifts below would yield zero forever.
    std::uint32_t noiseState = 0x9E3779B9u;
    for (const Voice& v : voices) {
        if (v.duration <= 0.0f || v.volume <= 0.0f)
            continue;
        const auto first = static_cast<std::size_t>(std::max(0.0f, v.start) * static_cast<float>(sampleRate));
        const auto count = static_cast<std::size_t>(v.duration * static_cast<float>(sampleRate));
        double phase = 0.0;
        float lowPassed = 0.0f;
        // An exponential glide needs both ends above zero; otherwise the glide is linear. From 220
        // to 880 Hz, halfway is 440 Hz exponentially and 550 Hz linearly.
        const bool glides = v.startFrequency > 0.0f && v.endFrequency > 0.0f;
        // The second test keeps writes inside the mix, for instance when a negative start has been
        // moved to 0.
        for (std::size_t i = 0; i < count && first + i < total; ++i) {
            const float t = static_cast<float>(static_cast<double>(i) / rate);
            const float fraction = t / v.duration;
            float frequency = v.startFrequency;
            if (v.endFrequency != v.startFrequency)
                frequency = glides ? v.startFrequency * std::pow(v.endFrequency / v.startFrequency, fraction)
                                   : v.startFrequency + (v.endFrequency - v.startFrequency) * fraction;
            if (v.vibratoDepth != 0.0f)
                frequency *= std::pow(2.0f, v.vibratoDepth / 12.0f *
                                                static_cast<float>(std::sin(twoPi * v.vibratoRate * t)));
            float sample;
            if (v.waveform == Waveform::Noise) {
                noiseState ^= noiseState << 13;
                noiseState ^= noiseState >> 17;
                noiseState ^= noiseState << 5;
                // Maps the 32-bit state onto -1 to 1.
                const float white = static_cast<float>(noiseState) / 2147483648.0f - 1.0f;
                if (frequency > 0.0f) {
                    // One-pole low-pass: lower cut-offs give the duller thud of an explosion.
                    const float alpha = 1.0f - std::exp(static_cast<float>(-twoPi * frequency / rate));
                    lowPassed += alpha * (white - lowPassed);
                    sample = lowPassed;
                } else {
                    sample = white;
                }
            } else {
                // Phase is summed step by step, not computed as frequency times time, so a
                // changing frequency bends the wave without jumps. It is kept in 0 to 1, one
                // cycle.
                phase += frequency / rate;
                phase -= std::floor(phase);
                const float p = static_cast<float>(phase);
                switch (v.waveform) {
                case Waveform::Sine:
                    sample = static_cast<float>(std::sin(twoPi * phase));
                    break;
                case Waveform::Square:
                    sample = p < 0.5f ? 0.6f : -0.6f; // squares sound louder than their peak
                    break;
                case Waveform::Triangle:
                    // Runs from 1 at phase 0 down to -1 at 0.5 and back.
                    sample = 4.0f * std::abs(p - 0.5f) - 1.0f;
                    break;
                case Waveform::Saw:
                default:
                    sample = (2.0f * p - 1.0f) * 0.7f;
                    break;
                }
            }
            mix[first + i] += sample * v.volume * v.envelope.Level(t, v.duration);
        }
    }
    float peak = 0.0f;
    for (float s : mix)
        peak = std::max(peak, std::abs(s));
    // One gain for the whole mix keeps the voices' balance: a peak of 1.4 gives 0.7, while a peak
    // of 0.5 is left alone.
    const float gain = peak > 0.98f ? 0.98f / peak : 1.0f;
    std::vector<std::int16_t> samples(total);
    for (std::size_t i = 0; i < total; ++i)
        samples[i] =
            static_cast<std::int16_t>(std::lround(std::clamp(mix[i] * gain, -1.0f, 1.0f) * 32767.0f));
    return AudioClip(std::move(name), std::move(samples), sampleRate);
}

} // namespace Engine
