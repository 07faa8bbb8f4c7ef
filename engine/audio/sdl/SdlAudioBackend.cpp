/*
 * Turns audio requests into SDL_mixer channel calls. Play converts the clip through ChunkFor,
 * which caches the result by clip address, then starts it on channel 0 for music or on a free
 * channel of the effects group. The cached bytes are what the mixer reads while a channel sounds,
 * so Release halts channels before it lets them go. Open must succeed first: until then Play does
 * nothing and the queries report silence. From then on LimitMix runs on the audio thread after
 * each mix.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/window/QuietStandardError.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Engine {

namespace {
constexpr int musicChannel = 0;
constexpr int channelCount = 24;
constexpr int effectsGroup = 1;
// Scales to the mixer's 0 to 128 and rounds: 0.5 gives 64, and 0.003 gives 0, which is silent.
int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(PlayableVolume(volume) * MIX_MAX_VOLUME));
}
} // namespace

// A failed Open has already undone its own set-up, so there is nothing to close. Otherwise the
// channels stop and the callback, which holds a pointer to this object, is removed before the
// chunks and the device go.
SdlAudioBackend::~SdlAudioBackend() {
    if (!open)
        return;
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    for (auto& [clip, converted] : chunks)
        Release(converted);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::Open() {
    // A machine without a sound card is normal here: its complaints stay off the terminal, Error() says why.
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio device (") + SDL_GetError() + ")";
        return false;
    }
    // Floating-point samples: channels add up beyond full scale without wrapping or clipping, and the
    // limiter brings the sum back under it.
    if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
        // The message is read before the subsystem is shut down; that call balances the
        // SDL_InitSubSystem above, as the destructor will not do it when open is false.
        error = std::string("no audio device (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The device may run at another rate or channel count than requested, so clips and limiter
    // follow what was really opened.
    Mix_QuerySpec(&deviceRate, &deviceFormat, &deviceChannels);
    limiter = Limiter(deviceRate);
    // LimitMix reads the stream as floats, so it is installed only for that format, and after the
    // limiter is built because the audio thread may call it at once.
    if (deviceFormat == AUDIO_F32SYS)
        Mix_SetPostMix(&SdlAudioBackend::LimitMix, this);
    Mix_AllocateChannels(channelCount);
    Mix_ReserveChannels(1); // the music's channel is never taken by a sound effect
    // Channels 1 to 23 form the group effects are picked from, which leaves channel 0 to music.
    Mix_GroupChannels(musicChannel + 1, channelCount - 1, effectsGroup);
    open = true;
    return true;
}

void SdlAudioBackend::LimitMix(void* self, std::uint8_t* stream, int bytes) {
    auto& backend = *static_cast<SdlAudioBackend*>(self);
    const int channels = std::max(1, backend.deviceChannels);
    // A frame holds one sample per channel: 8192 bytes in stereo are 2048 floats, or 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float)) / channels;
    backend.limiter.Process(reinterpret_cast<float*>(stream), frames, channels);
}

// The chunk only points into converted.bytes, so the order is fixed: halt its channels, free the
// chunk, then clear the bytes. Forgetting musicChunk keeps a later chunk at the same address from
// passing for the current music.
void SdlAudioBackend::Release(Converted& converted) {
    if (converted.chunk) {
        for (int channel = 0; channel < channelCount; ++channel)
            if (Mix_GetChunk(channel) == converted.chunk)
                Mix_HaltChannel(channel);
        if (musicChunk == converted.chunk)
            musicChunk = nullptr;
        Mix_FreeChunk(converted.chunk);
    }
    converted.chunk = nullptr;
    converted.bytes.clear();
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
    Converted& converted = chunks[&clip];
    // A clip at the address of a freed one has other samples: convert it afresh.
    if (converted.chunk && converted.samples == clip.Samples().data() &&
        converted.count == clip.Samples().size())
        return converted.chunk;
    Release(converted);
    if (clip.Samples().empty())
        return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.SampleRate(), deviceFormat,
                          static_cast<Uint8>(deviceChannels), deviceRate) < 0)
        return nullptr;
    const std::size_t sourceBytes = clip.Samples().size() * sizeof(std::int16_t);
    cvt.len = static_cast<int>(sourceBytes);
    // SDL converts in place, so the buffer needs room for the largest stage: 16-bit mono to float
    // stereo alone turns 2 bytes into 8.
    converted.bytes.assign(sourceBytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)), 0);
    std::memcpy(converted.bytes.data(), clip.Samples().data(), sourceBytes);
    cvt.buf = converted.bytes.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
        return nullptr;
    // len_cvt is filled in only by a conversion; without one the source length stands.
    const auto length = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
    converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), length);
    converted.samples = clip.Samples().data();
    converted.count = clip.Samples().size();
    return converted.chunk;
}

int SdlAudioBackend::PlayingCopies(const AudioClip& clip) const {
    const auto it = chunks.find(&clip);
    if (!open || it == chunks.end() || !it->second.chunk)
        return 0;
    int copies = 0;
    // Mix_GetChunk still names the last chunk after a channel has finished, hence the Mix_Playing
    // test as well.
    for (int channel = musicChannel + 1; channel < channelCount; ++channel)
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == it->second.chunk)
            ++copies;
    return copies;
}

bool SdlAudioBackend::MusicPlaying() const {
    return open && Mix_Playing(musicChannel) && musicChunk;
}

void SdlAudioBackend::Play(const AudioClip* clip, const AudioRequest& request) {
    if (!open)
        return;
    if (request.kind == AudioRequest::Kind::StopMusic) {
        Mix_FadeOutChannel(musicChannel, 250);
        // Cleared while the fade still sounds, so MusicPlaying turns false at once and asking for
        // the same clip during the fade starts it afresh.
        musicChunk = nullptr;
        return;
    }
    if (!clip)
        return;
    // Comes before the music comparison because a stale conversion is released here, which may
    // clear musicChunk.
    Mix_Chunk* chunk = ChunkFor(*clip);
    if (!chunk)
        return;
    if (request.kind == AudioRequest::Kind::PlayMusic) {
        if (musicChunk == chunk && Mix_Playing(musicChannel)) {
            Mix_Volume(musicChannel, ToMixVolume(request.volume));
            return;
        }
        // Halting before the volume change keeps the old music from sounding at the new level.
        Mix_HaltChannel(musicChannel);
        Mix_Volume(musicChannel, ToMixVolume(request.volume));
        Mix_PlayChannel(musicChannel, chunk, request.loop ? -1 : 0);
        musicChunk = chunk;
        return;
    }
    if (request.maxCopies > 0 && PlayingCopies(*clip) >= request.maxCopies)
        return;
    // The volume is set before the channel starts, so no sample is mixed at a previous sound's volume.
    const int channel = Mix_GroupAvailable(effectsGroup);
    if (channel < 0)
        return; // every channel busy: the newest sound is the one to lose
    Mix_Volume(channel, ToMixVolume(request.volume));
    Mix_PlayChannel(channel, chunk, request.loop ? -1 : 0);
}

} // namespace Engine
