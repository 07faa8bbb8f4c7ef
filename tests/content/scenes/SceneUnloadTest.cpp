// The main scene leaves no handler on the game's static events when it unloads: every component's
// subscription ends with it, so the next scene (or test) starts with the events as a fresh process has them.

#include "framework/menu/MenuSettings.h"
#include "game/balls/BallMovement.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h"
#include "tests/support/MainSceneFixture.h"

#include <cstddef>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(SceneUnloadTest, TheGamesStaticEventsAreEmptyOnceTheMainSceneUnloads) {
    using MainGame::Balls::BallMovement;
    using MainGame::Flow::GameManager;
    struct Watched {
        const char* name;
        std::function<std::size_t()> handlers;
    };
    const Watched events[] = {
        {"BallMovement::OnABallDestroyed", [] { return BallMovement::OnABallDestroyed.HandlerCount(); }},
        {"BallMovement::OnABallExplode", [] { return BallMovement::OnABallExplode.HandlerCount(); }},
        {"BallMovement::OnABallFused", [] { return BallMovement::OnABallFused.HandlerCount(); }},
        {"BallMovement::OnABallAbsorbed", [] { return BallMovement::OnABallAbsorbed.HandlerCount(); }},
        {"GameManager::GameStateChanged", [] { return GameManager::GameStateChanged.HandlerCount(); }},
        {"GameManager::OnGameOver", [] { return GameManager::OnGameOver.HandlerCount(); }},
        {"PlayerController::PlayerDied",
         [] { return MainGame::Flow::PlayerController::PlayerDied.HandlerCount(); }},
        {"MenuSettings::OnReducedMotionChanged",
         [] { return Framework::MenuSettings::OnReducedMotionChanged.HandlerCount(); }},
        {"MenuSettings::OnSymbolsOnBallsChanged",
         [] { return Framework::MenuSettings::OnSymbolsOnBallsChanged.HandlerCount(); }},
    };
    Tests::MainScene game;
    game.StartGame();
    game.RunSeconds(2.0); // balls on the board, a game under way
    EXPECT_GT(BallMovement::OnABallDestroyed.HandlerCount(), 0u) << "the scene listens while it runs";
    EXPECT_GT(Framework::MenuSettings::OnSymbolsOnBallsChanged.HandlerCount(), 0u) << "its balls too";

    game.app.RegisterScene("Empty", [](Engine::Scene&) {});
    game.app.LoadScene("Empty");
    game.RunFrames(1);
    for (const Watched& event : events)
        EXPECT_EQ(event.handlers(), 0u) << event.name << " keeps a handler of the unloaded scene";
}

} // namespace
