#pragma once
// Limiter: keeps a mix under a ceiling below full scale, so that many sounds at once never clip. A frame
// (one sample per channel) louder than the ceiling lowers the gain at once, exactly enough; the gain then
// recovers smoothly over the release time. Quiet mixes pass unchanged.
//
// Runs on the audio thread: Process() allocates nothing and takes no lock; one limiter per stream.

namespace Engine {

class Limiter {
public:
    /// `ceiling` as a fraction of full scale; `releaseSeconds` for the gain to come most of the way back.
    explicit Limiter(int sampleRate = 44100, float ceiling = 0.89f, float releaseSeconds = 0.15f);

    /// Limits `frames` frames of `channels` interleaved float samples in place.
    void Process(float* samples, int frames, int channels);

    float Ceiling() const { return ceiling; }
    float Gain() const { return gain; }

private:
    float ceiling;
    float release; // share of the way back to unity per frame
    float gain = 1.0f;
};

} // namespace Engine
