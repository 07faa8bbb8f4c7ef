// The template framework's services: the score keeper, the coin wallet and the sound manager, in a scene
// of a headless application, with their persistence across runs.

#include "engine/app/Application.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Preferences.h"
#include "framework/CoinWallet.h"
#include "framework/ScoreKeeper.h"
#include "framework/SoundManager.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDirectory.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace {

using Engine::AudioRequest;

// Runs the score keeper, coin wallet and sound manager inside a headless application and checks
// their values, notifications, audio requests and what they leave on disk. Each test opens a
// GameRun over its own temporary directory and reaches the services through their Instance
// functions. Closing one run and opening another on the same directory stands for restarting the
// game, which is how persistence is tested. Save timing is checked by reading the preference file
// directly.
std::shared_ptr<const Engine::AudioClip> Clip(const std::string& name, float seconds) {
    // A silent clip with 1000 samples to the second: 0.5 seconds gives 500 zero samples. Its
    // length is what matters, since it decides how long a copy counts as playing.
    return std::make_shared<const Engine::AudioClip>(
        name, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000.0f)), 1000);
}

/// One run of the game: an application over a data directory, with a scene holding the three services.
struct GameRun {
    // The scene must be registered before LoadScene can find it by name. The services exist once
    // the constructor returns, so tests use Instance without running a frame.
    explicit GameRun(const std::filesystem::path& dataDirectory) : app(InDirectory(dataDirectory)) {
        app.RegisterScene("Main", [](Engine::Scene& scene) {
            Engine::GameObject& services = scene.CreateGameObject("Services");
            services.AddComponent<Framework::ScoreKeeper>();
            services.AddComponent<Framework::CoinWallet>();
            auto& sound = services.AddComponent<Framework::SoundManager>();
            // Clip, copies allowed at once, volume. The tick entry is left unset on purpose for
            // the test of an entry without a clip.
            sound.shot = {Clip("shot", 0.5f), 2, 0.8f};
            sound.explosion = {Clip("explosion", 1.0f), 1, 1.0f};
            sound.backgroundMusic = {Clip("music", 20.0f), 1, 0.5f};
        });
        app.LoadScene("Main");
    }
    // Static because it runs while app is still being constructed from its result.
    static Engine::ApplicationSettings InDirectory(const std::filesystem::path& dir) {
        Engine::ApplicationSettings settings;
        settings.dataDirectory = dir;
        return settings;
    }
    // The cast is unchecked: it relies on the application using the null backend, which records
    // requests instead of sounding them. With another backend this would be undefined behaviour.
    Engine::NullAudioBackend& Audio() { return static_cast<Engine::NullAudioBackend&>(app.Audio()); }
    Engine::Application app;
};

class ServicesTest : public Tests::SceneFixture {
protected:
    // Must stay above dir, which is initialised from it; members are built in the order they are
    // declared.
    Tests::TempDirectory directory;
    std::filesystem::path dir = directory.Path();
};

TEST_F(ServicesTest, TheScoreKeeperTracksTheGameAndKeepsTheBestAcrossRuns) {
    {
        GameRun run(dir);
        auto* keeper = Framework::ScoreKeeper::Instance();
        ASSERT_NE(keeper, nullptr);
        std::vector<std::pair<int, int>> changes;
        keeper->OnScoreChanged.Add(Engine::Handler<int, int>([&](int s, int b) {
            changes.push_back({s, b});
        }));
        keeper->Add(3);
        keeper->Add(4);
        EXPECT_EQ(keeper->CurrentScore(), 7);
        EXPECT_EQ(keeper->BestScore(), 7);
        EXPECT_TRUE(keeper->IsNewBest());
        // Reset starts a new game: the score and the new-best mark are cleared, while the best of
        // 7 stays.
        keeper->Reset();
        EXPECT_EQ(keeper->CurrentScore(), 0);
        EXPECT_FALSE(keeper->IsNewBest());
        keeper->Add(5);
        EXPECT_EQ(keeper->BestScore(), 7);
        EXPECT_FALSE(keeper->IsNewBest()) << "below the best";
        // Pairs of score and best. The reset is notified too, as {0, 7}, and the last game's 5
        // leaves the best at 7.
        EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{3, 3}, {7, 7}, {0, 7}, {5, 7}}));
    }
    EXPECT_EQ(Framework::ScoreKeeper::Instance(), nullptr) << "gone with its scene";
    GameRun next(dir);
    EXPECT_EQ(Framework::ScoreKeeper::Instance()->BestScore(), 7);
    EXPECT_EQ(Framework::ScoreKeeper::Instance()->CurrentScore(), 0);
}

/// The values the preference file holds now (what a closed game would find on its next start).
std::map<std::string, int, std::less<>> OnDisk(const std::filesystem::path& dir) {
    // Reads the file itself and not the Preferences in memory, so a value that has not been saved
    // yet does not show up.
    std::ifstream in(dir / "preferences.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::map<std::string, int, std::less<>> values;
    int skipped = 0;
    Engine::Preferences::Parse(text, values, skipped);
    return values;
}

TEST_F(ServicesTest, TheEndOfAGameIsOnDiskAtOnceWithEveryLaterRiseOfTheBest) {
    GameRun run(dir);
    auto* keeper = Framework::ScoreKeeper::Instance();
    auto* wallet = Framework::CoinWallet::Instance();
    Engine::Preferences::SetSaveInterval(3600.0); // no frame's save gets there first
    // Writes out whatever is pending from the start, so that what appears in the file later comes
    // from the calls below.
    Engine::Preferences::Save();
    keeper->Add(5);
    wallet->Add(3);
    EXPECT_FALSE(OnDisk(dir).contains("BEST_SCORE")) << "during play a rising best waits for the interval";

    // Counting the game saves at once despite the hour-long interval. The whole file is written,
    // so the wallet's 3 coins are stored along with the score.
    keeper->CountGame();
    auto stored = OnDisk(dir);
    EXPECT_EQ(stored["BEST_SCORE"], 5);
    EXPECT_EQ(stored["COIN_BALANCE"], 3);
    EXPECT_EQ(stored["GAMES_PLAYED"], 1);
    EXPECT_TRUE(keeper->GameEnded());

    // The cleared board's last balls leave after the game ended: each rise is written as it happens.
    keeper->Add(4);
    EXPECT_EQ(OnDisk(dir)["BEST_SCORE"], 9);
    // A negative amount must not lower the stored best.
    keeper->Add(-2);
    EXPECT_EQ(OnDisk(dir)["BEST_SCORE"], 9);

    keeper->Reset();
    EXPECT_FALSE(keeper->GameEnded());
    // The score of 20 beats the best of 9, but Reset has ended the immediate saving, so the file
    // still holds 9.
    keeper->Add(20);
    EXPECT_EQ(OnDisk(dir)["BEST_SCORE"], 9) << "a new game is back to the interval";
    // The interval is static and outlives this run, so it is put back for the tests that follow.
    Engine::Preferences::SetSaveInterval(Engine::Preferences::DefaultSaveIntervalSeconds);
}

TEST_F(ServicesTest, TheWalletPaysOnlyWhatItHoldsAndPersistsItsBalance) {
    {
        GameRun run(dir);
        auto* wallet = Framework::CoinWallet::Instance();
        std::vector<std::pair<int, int>> changes;
        wallet->OnBalanceChanged.Add(Engine::Handler<int, int>([&](int b, int c) {
            changes.push_back({b, c});
        }));
        wallet->Add(10);
        EXPECT_TRUE(wallet->Remove(4));
        EXPECT_FALSE(wallet->Remove(7)) << "more than the balance";
        EXPECT_FALSE(wallet->Remove(-3));
        wallet->Add(-5);
        wallet->Add(0);
        EXPECT_TRUE(wallet->Remove(0));
        EXPECT_EQ(wallet->Balance(), 6);
        // Pairs of new balance and change. Refused removals, the negative or zero additions and
        // the removal of 0 notify nobody, although removing 0 counts as a success.
        EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{10, 10}, {6, -4}}));
    }
    GameRun next(dir);
    EXPECT_EQ(Framework::CoinWallet::Instance()->Balance(), 6);
}

TEST_F(ServicesTest, TheWalletBalanceStopsAtTheLargestValue) {
    GameRun run(dir);
    auto* wallet = Framework::CoinWallet::Instance();
    wallet->Add(std::numeric_limits<int>::max() - 1);
    // A plain sum would pass the largest int by 4 and overflow; the balance stops at the limit
    // instead.
    wallet->Add(5);
    EXPECT_EQ(wallet->Balance(), std::numeric_limits<int>::max());
}

TEST_F(ServicesTest, PlayOnceRecordsTheRequestAndHonoursTheOverlapLimit) {
    GameRun run(dir);
    auto* sound = Framework::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    // No frame runs between these calls, so the copies overlap and the third meets the limit of 2.
    EXPECT_TRUE(sound->PlayOnce(sound->shot, false, 1.0f));
    EXPECT_TRUE(sound->PlayOnce(sound->shot, true, 1.0f));
    EXPECT_FALSE(sound->PlayOnce(sound->shot, true, 1.0f)) << "two copies of the shot may sound at once";
    EXPECT_FALSE(sound->PlayOnce(sound->tick)) << "an entry without a clip is silent";
    // Refused calls must leave no request behind: four calls, two records.
    ASSERT_EQ(run.Audio().Requests().size(), 2u);
    const AudioRequest& plain = run.Audio().Requests()[0];
    EXPECT_EQ(plain.kind, AudioRequest::Kind::PlayOnce);
    EXPECT_EQ(plain.clip, "shot");
    EXPECT_FALSE(plain.autoVolume);
    EXPECT_FLOAT_EQ(plain.volume, 0.8f);
    const AudioRequest& scaled = run.Audio().Requests()[1];
    EXPECT_TRUE(scaled.autoVolume);
    EXPECT_FLOAT_EQ(scaled.maxVolumeScale, 1.0f);
    EXPECT_LT(scaled.volume, plain.volume) << "automatic scaling lowers a copy that overlaps another";

    run.app.RunFixedFrames(40); // past the clip's half second
    EXPECT_EQ(sound->PlayingCopies(sound->shot), 0);
    // With no other copy playing, automatic scaling lowers nothing further: 0.8 * 0.5 = 0.4.
    EXPECT_TRUE(sound->PlayOnce(sound->shot, true, 0.5f));
    EXPECT_FLOAT_EQ(run.Audio().Requests().back().volume, 0.4f)
        << "alone: the entry's volume times the scale";
}

TEST_F(ServicesTest, SwitchedOffSoundAndMusicMakeNoRequestsAndTheSettingsPersist) {
    {
        GameRun run(dir);
        auto* sound = Framework::SoundManager::Instance();
        EXPECT_TRUE(sound->SoundOn());
        EXPECT_TRUE(sound->MusicOn());
        sound->SetSoundOn(false);
        // The explosion has a clip and no copy is playing, so only the switched-off sound can
        // refuse it.
        EXPECT_FALSE(sound->PlayOnce(sound->explosion, true, 1.0f));

        sound->PlayBackgroundMusic();
        sound->SetMusicOn(false); // stops what plays
        sound->PlayBackgroundMusic();
        sound->SetMusicOn(true); // the wanted music comes back
        sound->StopBackgroundMusic();
        std::vector<AudioRequest::Kind> kinds;
        for (const auto& r : run.Audio().Requests())
            kinds.push_back(r.kind);
        // The second PlayBackgroundMusic comes while music is off and makes no request, but it is
        // not an error. Switching music on again sends the second PlayMusic, and the explicit stop
        // sends the last entry.
        EXPECT_EQ(kinds, (std::vector<AudioRequest::Kind>{
                             AudioRequest::Kind::PlayMusic, AudioRequest::Kind::StopMusic,
                             AudioRequest::Kind::PlayMusic, AudioRequest::Kind::StopMusic}));
        EXPECT_TRUE(run.Audio().Requests()[0].loop);
        sound->SetMusicOn(false);
    }
    // Both settings start out on in a fresh directory, as checked above, so reading them as off
    // here shows that they were stored.
    GameRun next(dir);
    EXPECT_FALSE(Framework::SoundManager::Instance()->SoundOn());
    EXPECT_FALSE(Framework::SoundManager::Instance()->MusicOn());
}

} // namespace
