// The game state machine: which operations change the state and raise the change event, the sound requests
// and their order, the game counter, the hand-over between managers, OnGameOver with the player-death
// listeners, and the restart through a scene reload.

#include "game/flow/GameManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "framework/ScoreKeeper.h"
#include "framework/SoundManager.h"
#include "game/flow/PlayerController.h"
#include "tests/support/GameCoreFixture.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using Engine::AudioRequest;
using Transition = std::pair<MainGame::Flow::GameState, MainGame::Flow::GameState>; // (new, old)

// Builds a clip of zero samples at 44100 per second: 1 s holds 44100 samples and 30 s holds
// 1323000. The tests look at the name and at the requests, not at the sound.
std::shared_ptr<const Engine::AudioClip> Clip(const std::string& name, float seconds = 1.0f) {
    return std::make_shared<const Engine::AudioClip>(
        name, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 44100.0f)), 44100);
}

// Builds a small game scene with just the services, a player and the manager, and records the
// state changes it raises. The scene builder runs again on every load, so it also serves the
// restart tests.
class GameManagerTest : public Tests::SceneTest {
protected:
    // The listener is connected before any scene loads, so a change raised during loading or
    // start-up is recorded as well.
    GameManagerTest() {
        MainGame::Flow::GameManager::GameStateChanged.Add(changedHandle);
        app.RegisterScene("Game", [this](Engine::Scene& scene) {
            // Goes up once for each load, which is how the tests tell that a restart really
            // reloaded the scene.
            ++builds;
            Engine::GameObject& services = scene.CreateGameObject("Services");
            services.AddComponent<Framework::ScoreKeeper>();
            auto& sound = services.AddComponent<Framework::SoundManager>();
            sound.gameOver = {Clip("game-over"), 4, 1.0f};
            if (withMusic)
                sound.backgroundMusic = {Clip("music", 30.0f), 1, 0.6f};
            Engine::GameObject& player = scene.CreateGameObject("Player");
            auto& controller = player.AddComponent<MainGame::Flow::PlayerController>();
            auto& manager = scene.CreateGameObject("GameManager").AddComponent<MainGame::Flow::GameManager>();
            manager.targetFrameRate = 45;
            manager.playerController = &controller;
        });
    }
    // The event is static and outlives the fixture, so the handler must be taken off before its
    // captured `this` becomes invalid.
    ~GameManagerTest() override { MainGame::Flow::GameManager::GameStateChanged.Remove(changedHandle); }

    // The extra frame lets the manager go through its start-up, so tests begin from a settled
    // Prepare state.
    void LoadGame() {
        app.LoadScene("Game");
        Frames(1);
    }
    // Looks up the instance on each call. A reload replaces the manager, so a reference kept from
    // before it must not be used afterwards.
    MainGame::Flow::GameManager& Manager() const { return *MainGame::Flow::GameManager::Instance(); }
    // Reduces the requests to their kinds in the order they were made, so one comparison checks
    // both what was requested and in which order.
    std::vector<AudioRequest::Kind> RequestKinds() {
        std::vector<AudioRequest::Kind> kinds;
        for (const auto& r : Audio().Requests())
            kinds.push_back(r.kind);
        return kinds;
    }

    // The scene builder reads this, so a test has to change it before LoadGame; later changes
    // affect only the next load.
    bool withMusic = true;
    int builds = 0;
    std::vector<Transition> changes;
    // The number of audio requests present when the latest change was raised. It shows whether the
    // sounds came before or after the state change.
    std::size_t requestsSeenByListener = 0;
    Engine::Handler<MainGame::Flow::GameState, MainGame::Flow::GameState> changedHandle{
        [this](MainGame::Flow::GameState now, MainGame::Flow::GameState old) {
            // The pair holds the new state first and the old one second, the same order as the
            // event's arguments.
            changes.push_back({now, old});
            // A listener that reads back sees the new state already.
            EXPECT_EQ(MainGame::Flow::GameManager::Instance()->GameState(), now);
            requestsSeenByListener = Audio().Requests().size();
        }};
};

TEST_F(GameManagerTest, ASceneLoadsIntoPrepareWithoutAnEventAndAppliesItsStartUp) {
    app.LoadScene("Game");
    // Sets a score and a new best before the first frame, so the zero checked below comes from a
    // reset and not from a score that was empty all along.
    Framework::ScoreKeeper::Instance()->Add(5); // before the manager's first frame
    ASSERT_TRUE(Framework::ScoreKeeper::Instance()->IsNewBest());
    Frames(1);
    EXPECT_EQ(Manager().GameState(), MainGame::Flow::GameState::Prepare);
    EXPECT_TRUE(changes.empty()) << "a new manager already holds Prepare";
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 45);
    EXPECT_EQ(Framework::ScoreKeeper::Instance()->CurrentScore(), 0) << "reset before the first frame";
    EXPECT_FALSE(Framework::ScoreKeeper::Instance()->IsNewBest());
    // Asking for the state the manager already holds must not raise the event.
    Manager().PrepareGame();
    EXPECT_TRUE(changes.empty());
}

TEST_F(GameManagerTest, StartingPlaysOnceAndAsksForTheMusicEveryTime) {
    LoadGame();
    Manager().StartGame();
    EXPECT_EQ(changes, (std::vector<Transition>{
                           {MainGame::Flow::GameState::Playing, MainGame::Flow::GameState::Prepare}}));
    // A second start changes no state but still requests the music, which is why two PlayMusic
    // entries are expected against a single change.
    Manager().StartGame();
    EXPECT_EQ(changes.size(), 1u) << "no event for the state it already has";
    EXPECT_EQ(RequestKinds(), (std::vector<AudioRequest::Kind>{AudioRequest::Kind::PlayMusic,
                                                               AudioRequest::Kind::PlayMusic}));
    EXPECT_EQ(Audio().Requests()[0].clip, "music");
    EXPECT_TRUE(Audio().Requests()[0].loop);
}

TEST_F(GameManagerTest, GameOverStopsTheMusicPlaysItsSoundThenChangesStateAndCounts) {
    LoadGame();
    Manager().StartGame();
    // Drops the request made by StartGame, so that index 0 and index 1 below are the two requests
    // of GameOver.
    Audio().Clear();
    // The counter is static and carries over from earlier tests in the same process, so the tests
    // compare differences and not absolute values.
    const int before = MainGame::Flow::GameManager::GameCount();

    Manager().GameOver();
    EXPECT_EQ(changes.back(),
              (Transition{MainGame::Flow::GameState::GameOver, MainGame::Flow::GameState::Playing}));
    EXPECT_EQ(MainGame::Flow::GameManager::GameCount(), before + 1);
    ASSERT_EQ(RequestKinds(),
              (std::vector<AudioRequest::Kind>{AudioRequest::Kind::StopMusic, AudioRequest::Kind::PlayOnce}));
    const AudioRequest& sound = Audio().Requests()[1];
    EXPECT_EQ(sound.clip, "game-over");
    EXPECT_TRUE(sound.autoVolume);
    EXPECT_FLOAT_EQ(sound.maxVolumeScale, 1.0f);
    // The two requests are StopMusic and PlayOnce. A state change raised before the sounds would
    // have left a smaller number here.
    EXPECT_EQ(requestsSeenByListener, 2u) << "listeners of the change find the sounds already requested";

    // Again while already over: no event, but the sound and the count again.
    Manager().GameOver();
    // The two changes are the one to Playing and the first one to GameOver; the repeated call adds
    // none.
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(MainGame::Flow::GameManager::GameCount(), before + 2);
    EXPECT_EQ(Audio().PlayCount("game-over"), 2);
}

TEST_F(GameManagerTest, WithoutMusicOnlyTheGameOverSoundIsRequested) {
    withMusic = false;
    LoadGame();
    Manager().StartGame();
    Manager().GameOver();
    // With no music clip set, neither starting nor stopping the music leaves a request, so the
    // single PlayOnce is the whole list.
    EXPECT_EQ(RequestKinds(), (std::vector<AudioRequest::Kind>{AudioRequest::Kind::PlayOnce}));
}

TEST_F(GameManagerTest, RestartWaitsItsDelayThenReloadsStraightIntoPlaying) {
    LoadGame();
    Manager().StartGame();
    Manager().GameOver();
    const int count = MainGame::Flow::GameManager::GameCount();
    // Forgets the changes to Playing and GameOver, so whatever is recorded from here on belongs to
    // the restart.
    changes.clear();

    Manager().RestartGame(0.5f);
    // Frames last a sixtieth of a second: 29 / 60 = 0.483 s is still short of the delay, and the
    // 30th frame reaches 0.5 s.
    Frames(29); // 0.483 s
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(Manager().GameState(), MainGame::Flow::GameState::GameOver);
    EXPECT_TRUE(changes.empty());

    Frames(1); // reaches 0.5 s: the reload happens at the end of that frame
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(changes.empty()) << "the new manager starts before its first frame";
    // The new manager switches to Playing in its own first frame, so one more frame is needed
    // after the reload. Its old state is Prepare, not GameOver, because it is a new object.
    Frames(1);
    EXPECT_EQ(changes, (std::vector<Transition>{
                           {MainGame::Flow::GameState::Playing, MainGame::Flow::GameState::Prepare}}));
    EXPECT_EQ(Manager().GameState(), MainGame::Flow::GameState::Playing);
    EXPECT_EQ(MainGame::Flow::GameManager::GameCount(), count) << "the count survives the reload";

    // The restart was consumed: a later plain reload waits in Prepare again.
    app.LoadScene("Game");
    // One frame was enough for the restarted manager to begin playing, so two frames would show a
    // leftover restart request.
    Frames(2);
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(Manager().GameState(), MainGame::Flow::GameState::Prepare);
}

TEST_F(GameManagerTest, RestartFollowsScaledTime) {
    LoadGame();
    Engine::Time::SetTimeScale(0.0f);
    Manager().RestartGame(0.2f);
    // Sixty frames would cover 1 s, five times the delay, if time were running; at scale 0 none of
    // it counts.
    Frames(60);
    EXPECT_EQ(builds, 1) << "a paused game does not restart";
    Engine::Time::SetTimeScale(1.0f);
    // The delay of 0.2 s takes about 12 frames at normal speed, so 20 leave room for the reload
    // without depending on the exact frame.
    Frames(20);
    EXPECT_EQ(builds, 2);
    Frames(1);
    EXPECT_EQ(Manager().GameState(), MainGame::Flow::GameState::Playing);
}

TEST_F(GameManagerTest, TheNewestManagerWinsAndDestroysTheOldOneAtOnce) {
    LoadGame();
    MainGame::Flow::GameManager* first = &Manager();
    // The raw pointer serves to compare addresses while the first manager lives. The Ref can still
    // be asked after its object is destroyed, and so tells when that happened.
    Engine::Ref<Engine::GameObject> firstObject(first->GetGameObject());

    // Not yet created (its object is inactive), so not the instance: destroying it changes nothing.
    Engine::GameObject& dormant = Scene().CreateGameObject("Dormant");
    // Must come before AddComponent: on an active object the new manager would take over as the
    // instance at once, as the second one does below.
    dormant.SetActive(false);
    dormant.AddComponent<MainGame::Flow::GameManager>();
    Engine::DestroyImmediate(dormant);
    EXPECT_EQ(MainGame::Flow::GameManager::Instance(), first);

    // The takeover happens inside AddComponent. No frame is run before the checks, so a
    // destruction postponed to the end of the frame would fail them.
    auto& second = Scene().CreateGameObject("Second").AddComponent<MainGame::Flow::GameManager>();
    EXPECT_FALSE(firstObject) << "destroyed immediately, not at the end of the frame";
    EXPECT_EQ(MainGame::Flow::GameManager::Instance(), &second);
    // Two handlers here would mean that the replaced manager was still connected and that one
    // raise could end the game twice.
    EXPECT_EQ(MainGame::Flow::GameManager::OnGameOver.HandlerCount(), 1u)
        << "only the live manager ends the run";
}

TEST_F(GameManagerTest, OnGameOverRunsGameOverThenThePlayerDeathListenersKnownWhenEnabled) {
    std::vector<std::string> calls;
    Engine::Handler<> early([&calls] { calls.push_back("early listener"); });
    Engine::Handler<> late([&calls] { calls.push_back("late listener"); });
    // Connected before the manager is enabled, so the manager picks it up for OnGameOver. The late
    // listener joins after LoadGame and is reached through PlayerDied alone.
    MainGame::Flow::PlayerController::PlayerDied.Add(early);
    LoadGame();
    MainGame::Flow::PlayerController::PlayerDied.Add(late);
    Manager().StartGame();
    const int count = MainGame::Flow::GameManager::GameCount();

    // Writes the state change into the same list as the listeners, so the list shows that the game
    // is over before the death listeners hear of it.
    Engine::Handler<MainGame::Flow::GameState, MainGame::Flow::GameState> order(
        [&calls](MainGame::Flow::GameState now, MainGame::Flow::GameState) {
            if (now == MainGame::Flow::GameState::GameOver)
                calls.push_back("game over");
        });
    MainGame::Flow::GameManager::GameStateChanged.Add(order);
    MainGame::Flow::GameManager::OnGameOver.Raise();
    // This handler is local and the event is static, so it is disconnected as soon as the raise is
    // done.
    MainGame::Flow::GameManager::GameStateChanged.Remove(order);

    EXPECT_EQ(calls, (std::vector<std::string>{"game over", "early listener"}));
    EXPECT_EQ(MainGame::Flow::GameManager::GameCount(), count + 1);

    // Die() reaches both through PlayerDied itself.
    calls.clear();
    // Die raises PlayerDied directly, and both listeners are connected to that by now, so the late
    // one appears as well.
    Scene().Find("Player")->GetComponent<MainGame::Flow::PlayerController>()->Die();
    EXPECT_EQ(calls, (std::vector<std::string>{"early listener", "late listener"}));

    // Both events are static while the two handlers end with this test. The early one reached
    // OnGameOver through the manager, so clearing PlayerDied alone would not be enough.
    for (auto* list :
         {&MainGame::Flow::GameManager::OnGameOver, &MainGame::Flow::PlayerController::PlayerDied}) {
        list->Remove(early);
        list->Remove(late);
    }
}

TEST_F(GameManagerTest, HideAndShowSwitchThePlayerWhenThereIsOne) {
    LoadGame();
    // Hiding deactivates the player without destroying it, so this reference stays valid
    // throughout the test.
    Engine::GameObject& player = *Scene().Find("Player");
    Manager().HidePlayer();
    EXPECT_FALSE(player.ActiveSelf());
    Manager().ShowPlayer();
    EXPECT_TRUE(player.ActiveSelf());
    Manager().playerController = nullptr;
    // The player was just shown again, so it stays active only if hiding without a controller does
    // nothing.
    Manager().HidePlayer();
    EXPECT_TRUE(player.ActiveSelf());
}

} // namespace
