#pragma once
// OpenAlAudioBackend: plays clips through OpenAL, which the browser build gets on top of Web Audio. It
// keeps the promises of the SDL2_mixer backend: each clip becomes one OpenAL buffer (kept while the clip
// lives), an effect plays on a free source of a fixed pool at the request's volume, a request with a copy
// limit is dropped while that many copies still sound, and the newest effect is the one to lose when every
// source is busy. Music loops on a source of its own; playing the music that already plays keeps it going,
// another clip replaces it, StopMusic stops it. The choices are SourcePlan's and the clip-to-buffer table is
// ClipBuffers (both without OpenAL calls, tested natively); this class carries them out.
//
// Browsers start Web Audio only after the player has touched, clicked or typed on the page: Open() works
// before that (sounds wait silently), Resume() is called from the first such event and starts the output.
// Main thread only.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/openal/ClipBuffers.h"
#include "engine/audio/openal/SourcePlan.h"

#include <array>
#include <cstddef>
#include <string>

namespace Engine {

class OpenAlAudioBackend final : public AudioBackend {
public:
    OpenAlAudioBackend() = default;
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    /// Opens the default device; false (with Error()) when there is none.
    bool Open();
    const std::string& Error() const { return error; }
    /// Lets the output start (call it from a touch, click or key event); does nothing once running.
    void Resume();
    /// Whether the browser lets the output run (false until the player's first touch, click or key).
    bool Running() const;

    void Play(const AudioClip* clip, const AudioRequest& request) override;
    /// Sound reaches the speakers only once the browser lets the output run (see Running()).
    bool Audible() const override { return Running(); }

    /// Copies of a clip sounding now (music not counted).
    int PlayingCopies(const AudioClip& clip) const;

private:
    static constexpr std::size_t effectSources = 23;
    unsigned BufferFor(const AudioClip& clip);
    bool Playing(unsigned source) const;
    unsigned BufferOf(unsigned source) const;
    std::array<SourceState, effectSources> EffectStates() const;

    void* device = nullptr;
    void* context = nullptr;
    std::array<unsigned, effectSources> effects{};
    unsigned music = 0;
    unsigned musicBuffer = 0;
    ClipBuffers buffers;
    bool open = false;
    std::string error;
};

} // namespace Engine
