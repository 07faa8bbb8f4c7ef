#pragma once
// SdlAudioBackend: plays clips through SDL2_mixer. Each clip is converted to the device's format once (kept
// while the clip lives) and played on a free mixing channel at the request's volume; a request with a copy
// limit is dropped while that many copies of the clip still sound. Music loops on a channel of its own;
// playing the music that already plays keeps it going, another clip replaces it, StopMusic fades it out.
//
// The mix is summed in floating point and passes a limiter (Limiter) before it reaches the device, so a
// crowd of sounds grows no louder than the ceiling instead of clipping.
//
// Open() fails quietly where no audio device exists (a server, CI); the caller keeps the silent backend.
// Main thread only; SDL mixes on its own thread from buffers this class keeps alive.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Limiter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace Engine {

class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    /// Opens the audio device; false (with Error()) when there is none.
    bool Open();
    const std::string& Error() const { return error; }

    void Play(const AudioClip* clip, const AudioRequest& request) override;
    bool Audible() const override { return open; }

    /// Copies of a clip sounding now (music not counted).
    int PlayingCopies(const AudioClip& clip) const;
    bool MusicPlaying() const;

private:
    struct Converted {
        const void* samples = nullptr; // identity of the clip's sample buffer when converted
        std::size_t count = 0;
        std::vector<std::uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    void Release(Converted& converted);
    static void LimitMix(void* self, std::uint8_t* stream, int bytes);

    std::unordered_map<const AudioClip*, Converted> chunks;
    Mix_Chunk* musicChunk = nullptr;
    int deviceRate = 44100;
    std::uint16_t deviceFormat = 0;
    int deviceChannels = 2;
    bool open = false;
    Limiter limiter; // touched by the audio thread only, once open
    std::string error;
};

} // namespace Engine
