#pragma once
// SoundSynth: makes the game's sounds in code. A clip is a mix of voices; each voice is a waveform (or
// noise) gliding from a start to an end frequency, shaped by an attack-decay-sustain-release envelope and
// placed at a start time. The result is normalised to a peak just under full scale only when the mix
// would clip, so quiet sounds stay quiet. Synthesis is deterministic: the same voices give the same samples.

#include "engine/audio/AudioClip.h"

#include <string>
#include <vector>

namespace Engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
    float attack = 0.005f; ///< seconds from silence to the peak
    float decay = 0.05f;   ///< seconds from the peak down to the sustain level
    float sustain = 0.7f;  ///< level held until the release, 0 to 1
    float release = 0.08f; ///< seconds from the sustain level to silence, ending with the voice
    /// The level at `t` seconds into a voice lasting `duration` seconds.
    float Level(float t, float duration) const;
};

struct Voice {
    Waveform waveform = Waveform::Sine;
    float startFrequency = 440.0f; ///< Hz (noise: the low-pass cut-off at the start, 0 = unfiltered)
    float endFrequency = 440.0f;   ///< Hz at the end, reached along an exponential glide
    float start = 0.0f;            ///< seconds from the clip's start
    float duration = 0.2f;         ///< seconds, release included
    float volume = 0.5f;           ///< peak amplitude, 0 to 1
    Envelope envelope;
    /// Frequency wobble: depth in semitones and rate in Hz (0 depth = none).
    float vibratoDepth = 0.0f;
    float vibratoRate = 5.0f;
};

class SoundSynth {
public:
    explicit SoundSynth(int samplesPerSecond = 44100) : sampleRate(samplesPerSecond) {}

    SoundSynth& Add(const Voice& voice);
    /// A steady tone.
    SoundSynth& Tone(float frequency, float start, float duration, float volume,
                     Waveform waveform = Waveform::Sine, Envelope envelope = {});
    /// A tone gliding from one frequency to another.
    SoundSynth& Chirp(float from, float to, float start, float duration, float volume,
                      Waveform waveform = Waveform::Sine, Envelope envelope = {});
    /// A burst of noise, low-passed from `cutoffFrom` to `cutoffTo` Hz.
    SoundSynth& Noise(float start, float duration, float volume, float cutoffFrom = 0.0f,
                      float cutoffTo = 0.0f, Envelope envelope = {});

    /// Length in seconds (the end of the last voice).
    float Duration() const;
    AudioClip Build(std::string name) const;

    /// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
    static float NoteFrequency(int midiNote);

private:
    int sampleRate;
    std::vector<Voice> voices;
};

} // namespace Engine
