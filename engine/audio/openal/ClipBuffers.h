#pragma once
// ClipBuffers: which OpenAL buffer holds each clip's samples. A clip is known by its address and by the
// address and count of its samples, because a clip made where a freed one lived has other samples: its
// address finds the old buffer, which must go before the new samples are uploaded. Holds buffer names only;
// the OpenAL backend creates and deletes the buffers.

#include <cstddef>
#include <map>
#include <vector>

namespace Engine {

class AudioClip;

class ClipBuffers {
public:
    /// The buffer holding the clip's present samples; 0 when they are not uploaded (never, or the buffer at
    /// the clip's address holds another clip's samples).
    unsigned Current(const AudioClip& clip) const;
    /// Forgets the buffer kept for the clip's address, whatever samples it holds, and returns it for the
    /// caller to delete (0: none was kept).
    unsigned Forget(const AudioClip& clip);
    /// Records `buffer` as holding the clip's present samples (replacing what was kept for its address).
    void Remember(const AudioClip& clip, unsigned buffer);
    /// Every buffer kept, for the backend to delete when it closes.
    std::vector<unsigned> All() const;

private:
    struct Entry {
        const void* samples = nullptr; // identity of the clip's sample storage when uploaded
        std::size_t count = 0;
        unsigned buffer = 0;
    };
    std::map<const AudioClip*, Entry> entries;
};

} // namespace Engine
