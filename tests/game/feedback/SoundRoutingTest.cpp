// The sounds asked of the sound manager over a whole game, read from the null audio backend: one request
// per event, with automatic volume scaling and a maximum scale of 1; nothing through a destroyed router.

#include "content/balls/BallTemplates.h"
#include "game/balls/BallMovement.h"
#include "game/feedback/SoundEffectPlayer.h"
#include "tests/support/MainSceneFixture.h"
#include "tools/play/AutoPlayer.h"

#include <gtest/gtest.h>

using Tests::MainScene;

namespace {

/// Counts the events the router listens to while it lives.
struct EventCounts {
    // Each counter goes up once per raised event, whatever the event carries, and is later
    // compared with the number of play requests for the matching clip.
    int destroyed = 0, exploded = 0, shots = 0, refills = 0, created = 0, boardsDestroyed = 0;
    Engine::Handler<MainGame::Balls::Ball&> destroyedHandle{[this](MainGame::Balls::Ball&) { ++destroyed; }};
    Engine::Handler<MainGame::Balls::Ball&> explodeHandle{[this](MainGame::Balls::Ball&) { ++exploded; }};
    Engine::Handler<MainGame::Balls::Ball&, int> shotHandle{[this](MainGame::Balls::Ball&, int) { ++shots; }};
    Engine::Handler<int, int> refillHandle{[this](int, int) { ++refills; }};
    Engine::Handler<> createdHandle{[this] { ++created; }};
    Engine::Handler<> boardDestroyedHandle{[this] { ++boardsDestroyed; }};

    // The ball events belong to the BallMovement class, while the shot, refill and board events
    // belong to this scene's shooter and board. The scene must therefore exist first, and counting
    // covers just what is raised after this constructor.
    explicit EventCounts(MainScene& scene) : shooter(&scene.Shooter()), board(&scene.Board()) {
        subscriptions += MainGame::Balls::BallMovement::OnABallDestroyed.Connect(destroyedHandle);
        subscriptions += MainGame::Balls::BallMovement::OnABallExplode.Connect(explodeHandle);
        subscriptions += shooter->OnABallWasShot.Connect(shotHandle);
        subscriptions += shooter->OnMoreBallsAdded.Connect(refillHandle);
        subscriptions += board->OnBoardCreated.Connect(createdHandle);
        subscriptions += board->OnBoardDestroyed.Connect(boardDestroyedHandle);
    }
    MainGame::Board::BallShooter* shooter;
    MainGame::Board::BoardStateHandler* board;
    Engine::Connections subscriptions; // last: they end before the handlers above go
};

/// The sound manager drops copies beyond an entry's limit; lift the limits to see every request.
void LiftOverlapLimits() {
    // The manager is reached through its instance, so a scene that contains one must already be
    // loaded when this is called.
    auto& manager = *Framework::SoundManager::Instance();
    for (Framework::SoundEntry* entry : {&manager.destroyedBall, &manager.explosion, &manager.shot,
                                         &manager.newAmmunition, &manager.newGame, &manager.gameOver})
        entry->maxSimultaneous = 100000;
}

TEST(SoundRoutingTest, AWholeGameAsksForOneSoundPerEvent) {
    // Many coins, and a seed whose game has explosions, so that every kind of event happens.
    MainScene scene(R"({"coinSpawnerSetting": {"spawnRate": 0.5}})", 4);
    Tools::Play::AutoPlayer player(scene.app, 3);
    // The automatic player acts ahead of each frame the fixture runs. It is captured by reference,
    // so it has to stay alive as long as frames are run.
    scene.beforeFrame = [&] { player.BeforeFrame(); };
    // Both this and the counters must come before StartGame, because starting already raises
    // events and requests sounds: the new game and the first ammunition.
    LiftOverlapLimits();
    EventCounts counts(scene);
    scene.StartGame();
    auto& audio = scene.Audio();
    EXPECT_EQ(audio.PlayCount("newGame"), 1);
    EXPECT_EQ(audio.PlayCount("newAmmunition"), 1) << "the shooter's initial load";

    // The totals are compared once the game is over. ASSERT stops the test if that state is not
    // reached, since later failures would then say little.
    ASSERT_TRUE(scene.RunUntil(
        [] {
            return MainGame::Flow::GameManager::Instance()->GameState() ==
                   MainGame::Flow::GameState::GameOver;
        },
        900.0));
    // Without this check a game with no explosions would pass the comparison below as 0 against 0.
    ASSERT_GT(counts.exploded, 0) << "the game should have had explosions";
    EXPECT_EQ(audio.PlayCount("shot"), counts.shots);
    EXPECT_EQ(audio.PlayCount("explosion"), counts.exploded);
    // Destroyed and exploded balls are separate events with separate clips: 3 destroyed and 2
    // exploded must give 3 requests here, not 5.
    EXPECT_EQ(audio.PlayCount("destroyedBall"), counts.destroyed)
        << "absorbed, destroyed and cleared balls, and not the exploded ones";
    EXPECT_EQ(audio.PlayCount("newAmmunition"), counts.refills);
    EXPECT_EQ(audio.PlayCount("newGame"), counts.created);
    // With one board destroyed, two requests are expected: 1 + 1.
    EXPECT_EQ(audio.PlayCount("gameOver"), counts.boardsDestroyed + 1)
        << "once as the board is destroyed and once more as the game manager ends the game";
    // The request list also holds other kinds, such as music, so just the one-shot sounds are
    // checked for their volume settings.
    for (const auto& request : audio.Requests())
        if (request.kind == Engine::AudioRequest::Kind::PlayOnce) {
            EXPECT_TRUE(request.autoVolume) << request.clip;
            EXPECT_EQ(request.maxVolumeScale, 1.0f) << request.clip;
        }
}

TEST(SoundRoutingTest, ADestroyedRouterPlaysNothingAndAMissingManagerOrClipIsSilent) {
    MainScene scene;
    LiftOverlapLimits();
    scene.StartGame();
    auto& audio = scene.Audio();

    auto& manager = *Framework::SoundManager::Instance();
    // Just the clip is removed. The ball is still shot, as the ASSERT below confirms, so the
    // silence comes from the missing clip and not from a missing event.
    manager.shot.clip = nullptr;
    ASSERT_TRUE(scene.ShootWhenReady());
    EXPECT_EQ(audio.PlayCount("shot"), 0) << "an entry without a clip is silent";

    auto* router = scene.Find<MainGame::Feedback::SoundEffectPlayer>();
    Engine::Destroy(router->GetGameObject());
    // Destroy takes effect at the end of a frame, so one frame must pass before the events below
    // are raised; otherwise the router could still answer them.
    scene.RunFrames(1);
    // Starting the game has already requested sounds. Clearing them makes the zero counts below
    // speak only for what happens after the router is gone.
    audio.Clear();
    scene.Shooter().AddAmmos(2);
    // Raising the board events by hand leaves the real board alone and still reaches whatever is
    // connected to them.
    scene.Board().OnBoardCreated.Raise();
    scene.Board().OnBoardDestroyed.Raise();
    const auto& original =
        *Content::BallTemplates::Get().DefaultSet().GetBall(MainGame::Balls::BallType::Green);
    // The ball is created directly from its template rather than by the shooter, so the test hands
    // it the common ball setting itself before making it explode.
    auto& ball = Engine::Instantiate(original, Engine::Vector3(0.0f), Engine::Math::Identity);
    ball.SetCommonSetting(
        &scene.Find<MainGame::Settings::MainSceneInstaller>()->GamePlaySetting().BallSetting());
    ball.BallMovement()->Explode();
    scene.RunFrames(1);
    // "shot" is left out because its clip was removed above, so a zero count for it would prove
    // nothing about the router.
    for (const char* clip : {"newAmmunition", "newGame", "gameOver", "explosion", "destroyedBall"})
        EXPECT_EQ(audio.PlayCount(clip), 0) << clip;
}

} // namespace
