#pragma once
// GameMenu: puts the framework's menu layer into the main scene and binds it to the game: its buttons call
// GameManager (StartGame, GameOver, RestartGame(0.2)), its screens follow GameManager::GameStateChanged,
// its pause panel replaces the one the game's pause menu shows on focus loss, and the camera shake goes
// through a stand-in so the reduced-motion setting can hold the camera still.
//
// Call AddGameMenu at the end of the main scene's builder, after the camera, the camera shaker and the
// game's pause menu and the board-clear tally exist (the parts that are missing are simply not wired).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/menu/MenuLayer.h"
#include "game/feedback/BoardClearTally.h"
#include "game/flow/GameState.h"

#include <functional>

namespace Engine {
class Scene;
}

namespace Content {

/// Shows the game's state on the menu layer: every GameStateChanged while enabled, and the state at Start.
/// The game-over screen waits for the board-clear tally when one is counting (the HUD stays up meanwhile).
class MenuStateBridge : public Engine::Component {
    ENGINE_COMPONENT(MenuStateBridge)
public:
    Engine::Ref<Framework::MenuLayer> menu;
    /// May be empty: the game-over screen then shows at once.
    Engine::Ref<MainGame::Feedback::BoardClearTally> boardClearTally;

    static Framework::MenuPhase PhaseOf(MainGame::Flow::GameState state);

    void OnEnable() override;
    void Start() override;

private:
    void Show(MainGame::Flow::GameState state);

    Engine::Handler<MainGame::Flow::GameState, MainGame::Flow::GameState> GameStateChangedHandle;
    Engine::Handler<> OnTallyFinishedHandle;
    bool overWaiting = false;
};

/// Builds and wires the menu. `showShop` shows or hides the shop's carousel (may be empty).
Framework::MenuLayer& AddGameMenu(Engine::Scene& scene, std::function<void(bool)> showShop = {});

} // namespace Content
