/*
 * Passes a death on to the process-wide PlayerDied handlers, if any.
 */
#include "game/flow/PlayerController.h"

namespace MainGame::Flow {

void PlayerController::Die() {
    if (PlayerDied.HasHandlers())
        PlayerDied.Raise();
}

} // namespace MainGame::Flow
