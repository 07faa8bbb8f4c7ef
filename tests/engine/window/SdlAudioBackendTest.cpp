// The SDL2_mixer backend on SDL's dummy device (no speaker needed): copy limits, music, and a missing device.

#include "engine/audio/sdl/SdlAudioBackend.h"

#include "engine/audio/SoundSynth.h"
#include "tests/support/SceneFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Checks how the SDL audio backend counts copies, keeps music apart from effects and behaves
// without a device. The fixture opens a fresh backend for each test on SDL's dummy driver, and the
// tests send it requests and read its state back. The last test stands outside the fixture because
// it needs a driver name that cannot open.
class SdlAudioTest : public Tests::SceneFixture {
protected:
    // The driver name has to be in the environment before Open, because SDL reads it when audio
    // starts. After a skip here the test body does not run, but TearDown still does.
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
    // With a limit of 2, the first two requests sound and the last two are dropped. The later
    // request with maxCopies 0 has no limit and makes it three.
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
    // Stopping needs no clip: the request's kind alone says what to do.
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
