/*
 * The backend passes in a snapshot of its sources and gets back an index or a yes/no, so nothing
 * here keeps state between calls.
 */
#include "engine/audio/openal/SourcePlan.h"

#include "engine/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float SourcePlan::Gain(float volume) {
    return PlayableVolume(volume);
}

int SourcePlan::Copies(std::span<const SourceState> effects, unsigned buffer) {
    // Buffer 0 means none is queued, so idle sources are not counted as copies.
    if (buffer == 0)
        return 0;
    return static_cast<int>(std::count_if(effects.begin(), effects.end(), [&](const SourceState& source) {
        return source.playing && source.buffer == buffer;
    }));
}

// With sources playing 7, playing 7 and idle, buffer 7 gets NoSource at maxCopies 2 and index 2 at
// maxCopies 3; 0 or less sets no limit.
int SourcePlan::ChooseEffectSource(std::span<const SourceState> effects, unsigned buffer, int maxCopies) {
    if (maxCopies > 0 && Copies(effects, buffer) >= maxCopies)
        return NoSource;
    const auto free = std::find_if(effects.begin(), effects.end(),
                                   [](const SourceState& source) { return !source.playing; });
    return free == effects.end() ? NoSource : static_cast<int>(free - effects.begin());
}

bool SourcePlan::KeepsMusic(const SourceState& music, unsigned buffer) {
    return buffer != 0 && music.playing && music.buffer == buffer;
}

} // namespace Engine
