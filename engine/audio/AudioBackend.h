#pragma once
// AudioBackend: plays clips. The SDL2_mixer backend plays through the audio device; the null backend
// (headless runs, tests, machines without a device) plays nothing and records every request.

#include <string>
#include <vector>

namespace Engine {

class AudioClip;

struct AudioRequest {
    enum class Kind { PlayOnce, PlayMusic, StopMusic };
    Kind kind = Kind::PlayOnce;
    std::string clip;            ///< the clip's name (empty for StopMusic)
    float volume = 1.0f;         ///< the volume the clip is played at, 0 to 1
    bool autoVolume = false;     ///< the caller asked for automatic volume scaling
    float maxVolumeScale = 1.0f; ///< the caller's upper bound for that scaling
    bool loop = false;
    /// At most this many copies of the clip sound at once; a request beyond it is dropped (0: no limit).
    int maxCopies = 0;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Play(const AudioClip* clip, const AudioRequest& request) = 0;
    /// Whether sound actually reaches a device.
    virtual bool Audible() const = 0;
};

class NullAudioBackend final : public AudioBackend {
public:
    void Play(const AudioClip*, const AudioRequest& request) override { requests.push_back(request); }
    bool Audible() const override { return false; }
    const std::vector<AudioRequest>& Requests() const { return requests; }
    void Clear() { requests.clear(); }
    /// How many PlayOnce requests named `clip`.
    int PlayCount(const std::string& clip) const {
        int n = 0;
        for (const auto& r : requests)
            if (r.kind == AudioRequest::Kind::PlayOnce && r.clip == clip)
                ++n;
        return n;
    }

private:
    std::vector<AudioRequest> requests;
};

} // namespace Engine
