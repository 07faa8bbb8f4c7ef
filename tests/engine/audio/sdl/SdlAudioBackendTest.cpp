// The SDL2_mixer backend on SDL's dummy and disk devices (no speaker needed): copy limits, music, a missing
// device, and a busy mix that stays under full scale.

#include "engine/audio/sdl/SdlAudioBackend.h"

#include "engine/audio/SoundSynth.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDirectory.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

using namespace Engine;

namespace {

class SdlAudioTest : public Tests::SceneFixture {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!backend.Open())
            GTEST_SKIP() << "SDL's dummy audio driver is not available: " << backend.Error();
    }
    void TearDown() override { ::unsetenv("SDL_AUDIODRIVER"); }

    static AudioRequest Once(int maxCopies = 0) {
        AudioRequest r;
        r.kind = AudioRequest::Kind::PlayOnce;
        r.maxCopies = maxCopies;
        return r;
    }

    SdlAudioBackend backend;
    // Long enough to still sound while the test looks.
    AudioClip clip = SoundSynth().Tone(440.0f, 0.0f, 3.0f, 0.3f).Build("tick");
    AudioClip music = SoundSynth().Tone(220.0f, 0.0f, 3.0f, 0.3f).Build("music");
};

TEST_F(SdlAudioTest, CopyLimitDropsRequestsBeyondIt) {
    EXPECT_TRUE(backend.Audible());
    for (int i = 0; i < 4; ++i)
        backend.Play(&clip, Once(2));
    EXPECT_EQ(backend.PlayingCopies(clip), 2);
    backend.Play(&clip, Once());
    EXPECT_EQ(backend.PlayingCopies(clip), 3) << "a request without a limit always plays";
}

TEST_F(SdlAudioTest, MusicLoopsOnItsOwnChannelAndIsNotRestartedTwice) {
    AudioRequest play;
    play.kind = AudioRequest::Kind::PlayMusic;
    play.loop = true;
    backend.Play(&music, play);
    backend.Play(&music, play);
    EXPECT_TRUE(backend.MusicPlaying());
    EXPECT_EQ(backend.PlayingCopies(music), 0) << "music is not a sound effect copy";
    for (int i = 0; i < 30; ++i)
        backend.Play(&clip, Once());
    EXPECT_TRUE(backend.MusicPlaying()) << "effects never take the music's channel";
    AudioRequest stop;
    stop.kind = AudioRequest::Kind::StopMusic;
    backend.Play(nullptr, stop);
    EXPECT_FALSE(backend.MusicPlaying());
}

TEST(SdlAudioDevice, NoDeviceFailsQuietlyAndPlaysNothing) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioBackend backend;
    EXPECT_FALSE(backend.Open());
    EXPECT_FALSE(backend.Error().empty());
    EXPECT_FALSE(backend.Audible());
    const AudioClip clip = SoundSynth().Tone(440.0f, 0.0f, 0.1f, 0.3f).Build("shot");
    backend.Play(&clip, AudioRequest{});
    EXPECT_EQ(backend.PlayingCopies(clip), 0);
    ::unsetenv("SDL_AUDIODRIVER");
}

} // namespace

// A busy second: the music and a crowd of loud effects at full volume, started a few at a time, as at the
// end of a game when the board clears. SDL's disk driver writes what the device would play; no sample of it
// may reach full scale, and the mix must still be loud (the limiter does not simply mute it).
TEST(SdlAudioMix, ABusySecondOfEffectsAndMusicNeverReachesFullScale) {
    const Tests::TempDirectory directory;
    const std::filesystem::path file = directory / "mix.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    std::vector<float> samples;
    {
        SdlAudioBackend backend;
        if (!backend.Open()) {
            ::unsetenv("SDL_AUDIODRIVER");
            GTEST_SKIP() << "SDL's disk audio driver is not available: " << backend.Error();
        }
        const AudioClip music = SoundSynth().Tone(110.0f, 0.0f, 2.0f, 0.9f).Build("music");
        const AudioClip boom = SoundSynth().Tone(70.0f, 0.0f, 0.6f, 0.95f).Build("explosion");
        const AudioClip pop = SoundSynth().Tone(660.0f, 0.0f, 0.3f, 0.95f).Build("destroyed");
        AudioRequest loop;
        loop.kind = AudioRequest::Kind::PlayMusic;
        loop.loop = true;
        backend.Play(&music, loop);
        for (int burst = 0; burst < 10; ++burst) {
            backend.Play(&boom, AudioRequest{});
            backend.Play(&pop, AudioRequest{});
            backend.Play(&pop, AudioRequest{});
            SDL_Delay(100);
        }
    } // closing the device flushes the file
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << "the disk driver wrote " << file;
    float sample = 0.0f;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
        samples.push_back(sample);
    std::filesystem::remove(file);
    ASSERT_GT(samples.size(), 44100u) << "about a second of stereo sound";
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    EXPECT_LT(peak, 0.99f) << "a sample at full scale is a clipped sample";
    EXPECT_GT(peak, 0.5f) << "the busy mix is still loud";
}
