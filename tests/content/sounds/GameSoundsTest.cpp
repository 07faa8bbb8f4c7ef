// The game's synthesised sounds fill every sound entry, are short where they must be and loop cleanly.

#include "content/sounds/GameSounds.h"

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "framework/SoundManager.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

// The tests judge clips by their loudest sample within a stretch of time, which this helper finds
// by turning seconds into sample positions. The end is cut to the clip's length, and a stretch
// that starts past it gives 0. One test fills a sound manager in a small scene and checks its
// effects for length, volume and loudness; the other compares the edges of the music with its
// whole.
int PeakBetween(const AudioClip& clip, float from, float to) {
    int peak = 0;
    const auto a = static_cast<std::size_t>(from * static_cast<float>(clip.SampleRate()));
    const auto b =
        std::min(clip.Samples().size(), static_cast<std::size_t>(to * static_cast<float>(clip.SampleRate())));
    for (std::size_t i = a; i < b; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(clip.Samples()[i])));
    return peak;
}

TEST(GameSounds, FillEveryEntryWithAnAudibleClipAndACopyLimit) {
    Application app;
    app.RegisterScene("Sounds", [](Scene& scene) {
        Content::GameSounds::Get().Fill(
            scene.CreateGameObject("Sound").AddComponent<Framework::SoundManager>());
    });
    app.LoadScene("Sounds");
    Framework::SoundManager* manager = Framework::SoundManager::Instance();
    ASSERT_NE(manager, nullptr);
    const Framework::SoundEntry* effects[] = {
        &manager->destroyedBall, &manager->explosion, &manager->shot, &manager->newAmmunition,
        &manager->newGame,       &manager->gameOver,  &manager->tick, &manager->unlock};
    for (const auto* entry : effects) {
        // Has to come before the trace, which already reads the entry's clip.
        ASSERT_TRUE(entry->IsSet());
        SCOPED_TRACE(entry->clip->Name());
        EXPECT_GE(entry->maxSimultaneous, 1);
        EXPECT_GT(entry->volume, 0.0f);
        EXPECT_GT(entry->clip->Duration(), 0.01f);
        EXPECT_LT(entry->clip->Duration(), 2.0f) << "an effect never drags on";
        // Ten seconds is more than the 2 allowed above, so the whole clip is searched.
        EXPECT_GT(PeakBetween(*entry->clip, 0.0f, 10.0f), 3000) << "audible";
    }
    EXPECT_TRUE(manager->HasBackgroundMusic());
}

TEST(GameSounds, MusicLoopStartsAndEndsQuietlySoTheSeamDoesNotClick) {
    const AudioClip& music = *Content::GameSounds::Get().backgroundMusic;
    EXPECT_GT(music.Duration(), 5.0f);
    // When the music loops, its last sample is followed by its first, and a large jump between
    // them is heard as a click. At 44100 samples a second, 0.002 seconds are 88 samples.
    EXPECT_LT(PeakBetween(music, 0.0f, 0.002f), 1500);
    EXPECT_LT(PeakBetween(music, music.Duration() - 0.002f, music.Duration()), 1500);
    // Silence would pass both edge checks, so the music as a whole must be much louder than its
    // edges.
    EXPECT_GT(PeakBetween(music, 0.0f, music.Duration()), 6000);
}

} // namespace
