#pragma once
// SourcePlan: what the OpenAL backend decides before it calls OpenAL: the gain a request plays at, which
// source of the effect pool takes a sound (or why none does) and whether a music request keeps the music that
// plays. The backend reads each source's state, asks the plan, then carries the answer out; the plan itself
// makes no OpenAL call, so it is the same on every build.

#include <span>

namespace Engine {

/// One OpenAL source as the backend last read it.
struct SourceState {
    bool playing = false;
    unsigned buffer = 0; ///< the buffer queued on it (0: none)
};

class SourcePlan {
public:
    /// ChooseEffectSource's answer when no source takes the sound.
    static constexpr int NoSource = -1;

    /// The gain for a request's volume: 0 to 1, and 0 for a volume that is not a number (OpenAL refuses
    /// such a gain and would leave the previous sound's gain on the source).
    static float Gain(float volume);
    /// Sources of `effects` playing `buffer` now.
    static int Copies(std::span<const SourceState> effects, unsigned buffer);
    /// The source an effect of `buffer` plays on: the first one not playing; NoSource while `maxCopies`
    /// (above 0) copies of it still sound, or when every source is busy (the newest sound is the one to
    /// lose).
    static int ChooseEffectSource(std::span<const SourceState> effects, unsigned buffer, int maxCopies);
    /// Whether music of `buffer` keeps the music source as it is (the same music still playing) rather than
    /// starting it afresh.
    static bool KeepsMusic(const SourceState& music, unsigned buffer);
};

} // namespace Engine
