/*
 * Empties the static events and resets the game manager's statics, so handlers added by hand in
 * one run are not called in the next.
 */
#include "game/flow/ProcessState.h"

#include "framework/menu/MenuSettings.h"
#include "game/balls/BallMovement.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h"

namespace MainGame::Flow {

void ResetProcessState() {
    // This also clears GameStateChanged and OnGameOver, which is why neither appears below.
    GameManager::ResetProcessState();
    PlayerController::PlayerDied.Clear();
    Balls::BallMovement::OnABallDestroyed.Clear();
    Balls::BallMovement::OnABallExplode.Clear();
    Balls::BallMovement::OnABallFused.Clear();
    Balls::BallMovement::OnABallAbsorbed.Clear();
    Framework::MenuSettings::OnReducedMotionChanged.Clear();
    Framework::MenuSettings::OnSymbolsOnBallsChanged.Clear();
}

} // namespace MainGame::Flow
