#include "engine/audio/openal/OpenAlAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// clang-format off
// Web Audio contexts made before the player's first gesture start suspended.
EM_JS(void, ResumeWebAudio, (), {
    for (var id in AL.contexts) {
        var context = AL.contexts[id];
        if (context && context.audioCtx && context.audioCtx.state === "suspended") context.audioCtx.resume();
    }
});
EM_JS(int, WebAudioRunning, (), {
    for (var id in AL.contexts) {
        var context = AL.contexts[id];
        if (context && context.audioCtx && context.audioCtx.state === "running") return 1;
    }
    return 0;
});
// clang-format on
#endif

namespace Engine {

OpenAlAudioBackend::~OpenAlAudioBackend() {
    if (!open)
        return;
    // One by one: the browser's OpenAL (emscripten 3.1) throws from alSourceStopv, which hands its source
    // numbers on where it means the sources.
    for (const ALuint source : effects)
        alSourceStop(source);
    alSourceStop(music);
    alDeleteSources(static_cast<ALsizei>(effects.size()), effects.data());
    alDeleteSources(1, &music);
    for (auto& [clip, buffer] : buffers)
        alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context));
    alcCloseDevice(static_cast<ALCdevice*>(device));
}

bool OpenAlAudioBackend::Open() {
    ALCdevice* alDevice = alcOpenDevice(nullptr);
    if (!alDevice) {
        error = "no audio device";
        return false;
    }
    ALCcontext* alContext = alcCreateContext(alDevice, nullptr);
    if (!alContext || !alcMakeContextCurrent(alContext)) {
        error = "the audio device refused a context";
        if (alContext)
            alcDestroyContext(alContext);
        alcCloseDevice(alDevice);
        return false;
    }
    device = alDevice;
    context = alContext;
    alGenSources(static_cast<ALsizei>(effects.size()), effects.data());
    alGenSources(1, &music);
    if (alGetError() != AL_NO_ERROR) {
        error = "the audio device has too few voices";
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(alContext);
        alcCloseDevice(alDevice);
        return false;
    }
    open = true;
    return true;
}

void OpenAlAudioBackend::Resume() {
#ifdef __EMSCRIPTEN__
    if (open)
        ResumeWebAudio();
#endif
}

bool OpenAlAudioBackend::Running() const {
#ifdef __EMSCRIPTEN__
    return open && WebAudioRunning() != 0;
#else
    return open;
#endif
}

unsigned OpenAlAudioBackend::BufferFor(const AudioClip& clip) {
    Buffer& buffer = buffers[&clip];
    // A clip at the address of a freed one has other samples: upload it afresh.
    if (buffer.id && buffer.samples == clip.Samples().data() && buffer.count == clip.Samples().size())
        return buffer.id;
    if (buffer.id) {
        // A buffer still queued on a source cannot be deleted: stop those first.
        for (unsigned source : effects)
            if (BufferOf(source) == buffer.id) {
                alSourceStop(source);
                alSourcei(source, AL_BUFFER, 0);
            }
        if (musicBuffer == buffer.id) {
            alSourceStop(music);
            alSourcei(music, AL_BUFFER, 0);
            musicBuffer = 0;
        }
        alDeleteBuffers(1, &buffer.id);
        buffer = {};
    }
    if (clip.Samples().empty())
        return 0;
    alGenBuffers(1, &buffer.id);
    alBufferData(buffer.id, AL_FORMAT_MONO16, clip.Samples().data(),
                 static_cast<ALsizei>(clip.Samples().size() * sizeof(std::int16_t)), clip.SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer.id);
        buffer = {};
        return 0;
    }
    buffer.samples = clip.Samples().data();
    buffer.count = clip.Samples().size();
    return buffer.id;
}

bool OpenAlAudioBackend::Playing(unsigned source) const {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

unsigned OpenAlAudioBackend::BufferOf(unsigned source) const {
    ALint buffer = 0;
    alGetSourcei(source, AL_BUFFER, &buffer);
    return static_cast<unsigned>(buffer);
}

int OpenAlAudioBackend::PlayingCopies(const AudioClip& clip) const {
    const auto it = buffers.find(&clip);
    if (!open || it == buffers.end() || !it->second.id)
        return 0;
    return static_cast<int>(std::count_if(effects.begin(), effects.end(), [&](unsigned source) {
        return Playing(source) && BufferOf(source) == it->second.id;
    }));
}

void OpenAlAudioBackend::Play(const AudioClip* clip, const AudioRequest& request) {
    if (!open)
        return;
    const float volume = std::clamp(request.volume, 0.0f, 1.0f);
    if (request.kind == AudioRequest::Kind::StopMusic) {
        alSourceStop(music);
        musicBuffer = 0;
        return;
    }
    if (!clip)
        return;
    const unsigned buffer = BufferFor(*clip);
    if (!buffer)
        return;
    if (request.kind == AudioRequest::Kind::PlayMusic) {
        alSourcef(music, AL_GAIN, volume);
        if (musicBuffer == buffer && Playing(music))
            return;
        alSourceStop(music);
        alSourcei(music, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(music, AL_LOOPING, request.loop ? AL_TRUE : AL_FALSE);
        alSourcePlay(music);
        musicBuffer = buffer;
        return;
    }
    if (request.maxCopies > 0 && PlayingCopies(*clip) >= request.maxCopies)
        return;
    const auto free = std::find_if(effects.begin(), effects.end(), [&](unsigned s) { return !Playing(s); });
    if (free == effects.end())
        return; // every source busy: the newest sound is the one to lose
    // The volume is set before the source starts, so no sample plays at a previous sound's volume.
    alSourcef(*free, AL_GAIN, volume);
    alSourcei(*free, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(*free, AL_LOOPING, request.loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(*free);
}

} // namespace Engine
