#include "engine/audio/openal/OpenAlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/openal/SourcePlan.h"

#include <AL/al.h>
#include <AL/alc.h>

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
// The browser sums the sources in floating point and clips at full scale: a crowd of sounds (the board
// clearing over the music) would crackle. A limiter between OpenAL's master gain and the speakers holds the
// mix under it, as the desktop's does (engine/audio/Limiter.h): from about 0.78 of full scale it lowers the
// gain at once and brings it back over 0.15 s; a 30 dB crowd peaks at 0.985. Web Audio's compressor raises
// all it passes by a make-up gain, (1 / its gain at full scale)^0.6, which the gain before it takes back, so
// a sound below the threshold plays as it was. Module.MakeAudioLimiter builds the pair for any context (a
// test renders one offline).
EM_JS(void, LimitWebAudio, (), {
    Module.MakeAudioLimiter = function(audioContext) {
        var threshold = -5, ratio = 20; // dB, and the compressor's ratio above it
        var compressor = audioContext.createDynamicsCompressor();
        compressor.threshold.value = threshold;
        compressor.knee.value = 0;
        compressor.ratio.value = ratio;
        compressor.attack.value = 0.001;
        compressor.release.value = 0.15;
        var before = audioContext.createGain();
        before.gain.value = Math.pow(10, (0.6 * (threshold - threshold / ratio)) / 20);
        before.connect(compressor);
        return {input: before, output: compressor};
    };
    for (var id in AL.contexts) {
        var context = AL.contexts[id];
        if (!context || !context.audioCtx || !context.gain || context.limiter) continue;
        var limiter = Module.MakeAudioLimiter(context.audioCtx);
        context.gain.disconnect();
        context.gain.connect(limiter.input);
        limiter.output.connect(context.audioCtx.destination);
        context.limiter = limiter;
        Module.audioLimiter = limiter;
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
    for (unsigned buffer : buffers.All())
        alDeleteBuffers(1, &buffer);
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
#ifdef __EMSCRIPTEN__
    LimitWebAudio();
#endif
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
    if (const unsigned current = buffers.Current(clip))
        return current;
    // A clip at the address of a freed one has other samples: its old buffer goes, the new ones are uploaded.
    if (const unsigned stale = buffers.Forget(clip)) {
        // A buffer still queued on a source cannot be deleted: stop those first.
        for (unsigned source : effects)
            if (BufferOf(source) == stale) {
                alSourceStop(source);
                alSourcei(source, AL_BUFFER, 0);
            }
        if (musicBuffer == stale) {
            alSourceStop(music);
            alSourcei(music, AL_BUFFER, 0);
            musicBuffer = 0;
        }
        alDeleteBuffers(1, &stale);
    }
    if (clip.Samples().empty())
        return 0;
    unsigned buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, clip.Samples().data(),
                 static_cast<ALsizei>(clip.Samples().size() * sizeof(std::int16_t)), clip.SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers.Remember(clip, buffer);
    return buffer;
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

std::array<SourceState, OpenAlAudioBackend::effectSources> OpenAlAudioBackend::EffectStates() const {
    std::array<SourceState, effectSources> states;
    for (std::size_t i = 0; i < effects.size(); ++i)
        states[i] = {Playing(effects[i]), BufferOf(effects[i])};
    return states;
}

int OpenAlAudioBackend::PlayingCopies(const AudioClip& clip) const {
    if (!open)
        return 0;
    return SourcePlan::Copies(EffectStates(), buffers.Current(clip));
}

void OpenAlAudioBackend::Play(const AudioClip* clip, const AudioRequest& request) {
    if (!open)
        return;
    const float gain = SourcePlan::Gain(request.volume);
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
        alSourcef(music, AL_GAIN, gain);
        if (SourcePlan::KeepsMusic({Playing(music), musicBuffer}, buffer))
            return;
        alSourceStop(music);
        alSourcei(music, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(music, AL_LOOPING, request.loop ? AL_TRUE : AL_FALSE);
        alSourcePlay(music);
        musicBuffer = buffer;
        return;
    }
    const int chosen = SourcePlan::ChooseEffectSource(EffectStates(), buffer, request.maxCopies);
    if (chosen == SourcePlan::NoSource)
        return;
    const unsigned source = effects[static_cast<std::size_t>(chosen)];
    // The gain is set before the source starts, so no sample plays at a previous sound's gain.
    alSourcef(source, AL_GAIN, gain);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, request.loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
}

} // namespace Engine
