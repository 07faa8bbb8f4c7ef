/*
 * Maps clip addresses to buffer names, with 0 meaning none. The backend asks Current first, then
 * calls Forget before uploading and Remember afterwards.
 */
#include "engine/audio/openal/ClipBuffers.h"

#include "engine/audio/AudioClip.h"

namespace Engine {

unsigned ClipBuffers::Current(const AudioClip& clip) const {
    const auto it = entries.find(&clip);
    if (it == entries.end())
        return 0;
    const Entry& entry = it->second;
    return entry.samples == clip.Samples().data() && entry.count == clip.Samples().size() ? entry.buffer : 0;
}

unsigned ClipBuffers::Forget(const AudioClip& clip) {
    const auto it = entries.find(&clip);
    if (it == entries.end())
        return 0;
    const unsigned buffer = it->second.buffer;
    // Erased so that All cannot hand out a buffer the caller has deleted.
    entries.erase(it);
    return buffer;
}

void ClipBuffers::Remember(const AudioClip& clip, unsigned buffer) {
    // Overwriting loses the old name without deleting its buffer, hence Forget first.
    entries[&clip] = {clip.Samples().data(), clip.Samples().size(), buffer};
}

std::vector<unsigned> ClipBuffers::All() const {
    std::vector<unsigned> all;
    all.reserve(entries.size());
    for (const auto& [clip, entry] : entries)
        all.push_back(entry.buffer);
    return all;
}

} // namespace Engine
