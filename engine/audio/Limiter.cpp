/*
 * Scales a mix in place, frame by frame, carrying the gain over from one call to the next so
 * blocks join smoothly.
 */
#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Limiter::Limiter(int sampleRate, float ceilingValue, float releaseSeconds)
    : ceiling(std::clamp(ceilingValue, 0.01f, 1.0f)),
      release(1.0f - std::exp(-1.0f / (std::max(1.0f, static_cast<float>(sampleRate)) *
                                       std::max(1e-3f, releaseSeconds)))) {}

void Limiter::Process(float* samples, int frames, int channels) {
    for (int frame = 0; frame < frames; ++frame) {
        float* at = samples + static_cast<long>(frame) * channels;
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c)
            peak = std::max(peak, std::abs(at[c]));
        // Recovery comes before the peak test, so the raised gain cannot lift this frame over the
        // ceiling. With a 0.89 ceiling, a peak of 2 sets the gain to about 0.445.
        gain += (1.0f - gain) * release;
        if (peak * gain > ceiling)
            gain = ceiling / peak * (1.0f - 1e-6f); // never an ulp above the ceiling
        for (int c = 0; c < channels; ++c)
            at[c] *= gain;
    }
}

} // namespace Engine
