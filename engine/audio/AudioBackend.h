#pragma once
// AudioBackend: plays clips. The SDL2_mixer backend (desktop) and the OpenAL backend (browser, on Web Audio)
// play through the audio device; the null backend (headless runs, tests, machines without a device) plays
// nothing and records the latest requests.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <string>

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

/// A request's volume as a device plays it: between silence and full, and silent when it is not a number
/// (a clamp would pass a NaN on, which the device refuses or rounds to nonsense).
inline float PlayableVolume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Play(const AudioClip* clip, const AudioRequest& request) = 0;
    /// Whether sound actually reaches a device.
    virtual bool Audible() const = 0;
};

/// Keeps the latest `Capacity` requests for tests to read and lets older ones go, so that a run of
/// thousands of headless games holds no more than a test does.
class NullAudioBackend final : public AudioBackend {
public:
    static constexpr std::size_t Capacity = 4096;

    void Play(const AudioClip*, const AudioRequest& request) override {
        if (requests.size() == Capacity)
            requests.pop_front();
        requests.push_back(request);
    }
    bool Audible() const override { return false; }
    /// The latest requests, oldest first (at most Capacity).
    const std::deque<AudioRequest>& Requests() const { return requests; }
    void Clear() { requests.clear(); }
    /// How many PlayOnce requests named `clip` are among Requests().
    int PlayCount(const std::string& clip) const {
        int n = 0;
        for (const auto& r : requests)
            if (r.kind == AudioRequest::Kind::PlayOnce && r.clip == clip)
                ++n;
        return n;
    }

private:
    std::deque<AudioRequest> requests;
};

} // namespace Engine
