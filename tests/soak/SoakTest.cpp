// The soak: thousands of seeded headless games of the main scene, played by the autoplayer with random
// drags, taps and multi-finger presses of other fingers mixed in. scripts/soak runs it under the address and
// undefined-behaviour sanitizers (which also report any leak at exit); CTest does not run it.
//
// After every game, once the board has been emptied:
// - no ball is left in the spawner's list;
// - the shooter is in one of its states: empty (no barrel ball, no box ball, no queue) or loaded / reloading
//   (a barrel ball; a box ball whenever the queue holds more);
// - the score equals the sum of the scores of the balls that left the board.
//
// SOAK_GAMES (default 2000) sets the number of games, SOAK_SEED (default 1) the first seed; SOAK_SHARD and
// SOAK_SHARDS split the games between processes (shard k of n plays the games whose number is k modulo n).
//
// The replays: the first game of each of SOAK_REPLAY_SEEDS seeds (default 200), played by each level of the
// demo player and recorded, replays from its file's text to the same score, shots, explosions, coins,
// seconds and ending (split between the shards by seed as well).

#include "content/scenes/MainScene.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Widget.h"
#include "framework/ScoreKeeper.h"
#include "game/balls/Ball.h"
#include "game/balls/BallMovement.h"
#include "game/board/BallShooter.h"
#include "game/board/BallsSpawner.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h" // GameManager.h refers to it
#include "tools/play/AutoPlayer.h"
#include "tools/play/HeadlessSession.h"
#include "tools/replay/ReplayFeed.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using MainGame::Balls::Ball;
using MainGame::Balls::BallMovement;

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// splitmix64, separate from the game's random source so the noise does not change the game's own draws.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state(seed * 0x2545f4914f6cdd1dULL + 7) {}
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    bool Chance(double p) { return static_cast<double>(Next() >> 11) * 0x1.0p-53 < p; }
    float Uniform(float min, float max) {
        return min + (max - min) * static_cast<float>(static_cast<double>(Next() >> 11) * 0x1.0p-53);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state;
};

// Other fingers on the play field: taps, drags that wander anywhere (off the screen too), several fingers
// down at once, releases in any order. Pointer 0 belongs to the autoplayer. Fingers press only where no
// widget is, and only while a game is being played: the menu's buttons would pause, restart or quit the
// run, which the soak's loop drives itself.
class RandomFingers {
public:
    RandomFingers(Engine::Application& application, std::uint64_t seed) : app(application), noise(seed) {}

    void BeforeFrame() {
        auto& events = app.Events();
        // Between games the menu's screens cover the board: fingers lift and wait for the next game.
        const bool playing =
            MainGame::Flow::GameManager::Instance() &&
            MainGame::Flow::GameManager::Instance()->GameState() == MainGame::Flow::GameState::Playing;
        if (playing && noise.Chance(0.01))
            events.PushPointerDown(1 + noise.Below(3), Point()),
                events.PushPointerUp(1 + noise.Below(3), Point());
        for (int id = 1; id <= fingers; ++id) {
            Finger& finger = finger_[id - 1];
            if (!finger.down) {
                if (playing && noise.Chance(0.004)) {
                    finger.down = true;
                    finger.at = Point();
                    events.PushPointerDown(id, finger.at);
                }
                continue;
            }
            finger.at += Engine::Vector2(noise.Uniform(-40, 40), noise.Uniform(-40, 40));
            events.PushPointerMove(id, finger.at);
            if (noise.Chance(0.05) || !playing) {
                finger.down = false;
                events.PushPointerUp(id, finger.at);
            }
        }
        if (playing && noise.Chance(0.001)) // a stray move or release of a finger that never pressed
            events.PushPointerMove(7, Point()), events.PushPointerUp(8, Point());
    }

private:
    // A point of the screen that no widget covers (off the screen now and then).
    Engine::Vector2 Point() {
        const float w = static_cast<float>(Engine::Screen::Width());
        const float h = static_cast<float>(Engine::Screen::Height());
        for (;;) {
            const Engine::Vector2 point(noise.Uniform(-0.1f * w, 1.1f * w),
                                        noise.Uniform(-0.1f * h, 1.1f * h));
            if (!OnWidget(point))
                return point;
        }
    }
    static bool OnWidget(const Engine::Vector2& point) {
        for (const Engine::Widget* widget : Engine::Widget::All())
            if (widget->RaycastTarget() && widget->Contains(point))
                return true;
        return false;
    }
    struct Finger {
        bool down = false;
        Engine::Vector2 at{0.0f};
    };
    static constexpr int fingers = 4;
    Engine::Application& app;
    Noise noise;
    Finger finger_[fingers];
};

// Sums the scores of the balls that leave the board, as they leave (the ball is intact then).
class LeavingScores {
public:
    LeavingScores() {
        subscriptions += BallMovement::OnABallDestroyed.Connect(destroyed);
        subscriptions += BallMovement::OnABallExplode.Connect(exploded);
    }
    LeavingScores(const LeavingScores&) = delete;
    LeavingScores& operator=(const LeavingScores&) = delete;
    long long sum = 0;

private:
    Engine::Handler<Ball&> destroyed{[this](Ball& ball) { sum += ball.CurrentScore(); }};
    Engine::Handler<Ball&> exploded{[this](Ball& ball) { sum += ball.CurrentScore(); }};
    Engine::Connections subscriptions; // last: they end before the handlers above go
};

class Session {
public:
    explicit Session(std::uint64_t seed) {
        Engine::ApplicationSettings settings;
        settings.seed = seed;
        app = std::make_unique<Engine::Application>(settings);
        Content::RegisterMainScene(*app);
        app->LoadScene(Content::MainSceneName);
        player = std::make_unique<Tools::Play::AutoPlayer>(*app, seed);
        fingers = std::make_unique<RandomFingers>(*app, seed);
    }

    void Frame() {
        player->BeforeFrame();
        fingers->BeforeFrame();
        app->RunFrame(app->FixedFrameDuration());
        ASSERT_FALSE(app->QuitRequested()) << "nothing asked the game to quit";
    }

    /// Plays one game to GameOver and until the board is empty, then checks the invariants.
    void PlayGame(bool first, const std::string& name) {
        SCOPED_TRACE(name);
        // Listening from before the board exists: balls laid out touching can fuse in the very frame the
        // game starts.
        LeavingScores leaving;
        if (first) {
            Frame();
            ASSERT_NE(MainGame::Flow::GameManager::Instance(), nullptr);
            MainGame::Flow::GameManager::Instance()->StartGame();
        } else {
            MainGame::Flow::GameManager* manager = MainGame::Flow::GameManager::Instance();
            ASSERT_NE(manager, nullptr);
            const int before = manager->GetInstanceID();
            manager->RestartGame(0.2f);
            for (int frame = 0; !MainGame::Flow::GameManager::Instance() ||
                                MainGame::Flow::GameManager::Instance()->GetInstanceID() == before;
                 ++frame) {
                ASSERT_LT(frame, 600) << "the restart reloads the scene";
                Frame();
                if (::testing::Test::HasFatalFailure())
                    return;
            }
            player->Reset();
        }
        // A restarted manager passes through Prepare on its way to Playing.
        for (int frame = 0;
             MainGame::Flow::GameManager::Instance()->GameState() != MainGame::Flow::GameState::Playing;
             ++frame) {
            ASSERT_LT(frame, 10) << "the game starts";
            Frame();
            if (::testing::Test::HasFatalFailure())
                return;
        }

        const double started = Engine::Time::GameTime();
        while (MainGame::Flow::GameManager::Instance()->GameState() != MainGame::Flow::GameState::GameOver) {
            ASSERT_LT(Engine::Time::GameTime() - started, 3600.0) << "the game ends";
            Frame();
            if (::testing::Test::HasFatalFailure())
                return;
        }
        auto* scene = app->ActiveScene();
        const Engine::Ref<MainGame::Board::BallsSpawner> spawner =
            scene->FindObjectOfType<MainGame::Board::BallsSpawner>();
        const Engine::Ref<MainGame::Board::BallShooter> shooter =
            scene->FindObjectOfType<MainGame::Board::BallShooter>();
        ASSERT_TRUE(spawner);
        ASSERT_TRUE(shooter);
        // The spawner may still be removing balls, one every few hundredths of a second.
        for (int frame = 0; spawner->IsDestroyingBalls(); ++frame) {
            ASSERT_LT(frame, 3600) << "the board is emptied";
            Frame();
            ASSERT_TRUE(spawner && shooter) << "the scene stays until the soak restarts it";
            if (::testing::Test::HasFatalFailure())
                return;
        }

        int left = 0;
        for (const auto& ball : spawner->SpawnedBalls())
            left += ball ? 1 : 0;
        EXPECT_EQ(left, 0) << "no ball is left in the spawner's list";

        const bool barrel = shooter->CurrentBall() != nullptr;
        const bool box = shooter->NextBall() != nullptr;
        if (!barrel) {
            EXPECT_FALSE(box) << "no box ball without a barrel ball";
            EXPECT_EQ(shooter->RemainedAmmo(), 0) << "an empty shooter has no queue";
        } else if (!box) {
            EXPECT_EQ(shooter->RemainedAmmo(), 0) << "the box is filled whenever the queue holds a ball";
        }

        ASSERT_NE(Framework::ScoreKeeper::Instance(), nullptr);
        EXPECT_EQ(Framework::ScoreKeeper::Instance()->CurrentScore(), leaving.sum)
            << "the score is the sum of the balls that left the board";
    }

private:
    std::unique_ptr<Engine::Application> app;
    std::unique_ptr<Tools::Play::AutoPlayer> player;
    std::unique_ptr<RandomFingers> fingers;
};

TEST(SoakTest, SeededGamesWithRandomFingersKeepTheInvariants) {
    const int games = EnvInt("SOAK_GAMES", 2000);
    const int firstSeed = EnvInt("SOAK_SEED", 1);
    const int shard = EnvInt("SOAK_SHARD", 0);
    const int shards = std::max(1, EnvInt("SOAK_SHARDS", 1));
    // A session plays several games in a row (restarts reload the scene), then a new one starts afresh.
    constexpr int gamesPerSession = 20;
    Engine::LogCapture log; // the game's warnings are expected noise here; sanitizers report on their own
    int played = 0;
    for (int first = 0; first < games; first += gamesPerSession) {
        const int session = first / gamesPerSession;
        if (session % shards != shard)
            continue;
        const std::uint64_t seed = static_cast<std::uint64_t>(firstSeed + session);
        Session run(seed);
        for (int game = first; game < std::min(games, first + gamesPerSession); ++game) {
            run.PlayGame(game == first,
                         "seed " + std::to_string(seed) + ", game " + std::to_string(game - first + 1));
            if (::testing::Test::HasFatalFailure())
                return;
            ++played;
        }
        log.Clear();
    }
    std::printf("soak: %d games played\n", played);
}

TEST(SoakTest, EverySeededGameOfEitherPlayerReplaysAsRecorded) {
    const int seeds = EnvInt("SOAK_REPLAY_SEEDS", 200);
    const int firstSeed = EnvInt("SOAK_SEED", 1);
    const int shard = EnvInt("SOAK_SHARD", 0);
    const int shards = std::max(1, EnvInt("SOAK_SHARDS", 1));
    Engine::LogCapture log;
    int replayed = 0;
    for (int i = 0; i < seeds; ++i) {
        if (i % shards != shard)
            continue;
        const auto seed = static_cast<std::uint64_t>(firstSeed + i);
        for (const auto level : {Tools::Play::AutoPlayerLevel::Simple, Tools::Play::AutoPlayerLevel::Smart}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + Tools::Play::AutoPlayerLevelName(level));
            Tools::Replay::Replay recorded;
            {
                Tools::Play::SessionOptions options;
                options.seed = seed;
                options.level = level;
                options.record = true;
                Tools::Play::HeadlessSession session(options);
                ASSERT_TRUE(session.PlayGame());
                recorded = session.Recording();
            }
            std::string error;
            const auto replay = Tools::Replay::ParseReplay(Tools::Replay::FormatReplay(recorded), error);
            ASSERT_TRUE(replay) << error;
            Tools::Play::SessionOptions options;
            options.replay = &*replay;
            options.settingsFile = Tools::Replay::ReplaySettingsFile(replay->header, {});
            Tools::Play::HeadlessSession session(options);
            const auto played = session.PlayGame();
            ASSERT_TRUE(played) << "the replay ended before its game";
            EXPECT_TRUE(played->SameOutcome(recorded.games.at(0)))
                << "recorded " << recorded.games[0].Line() << ", played " << played->Line();
            ++replayed;
            log.Clear();
        }
    }
    std::printf("replays: %d games replayed as recorded\n", replayed);
}

} // namespace
