#include "game/flow/PlayerController.h"

void PlayerController::Die() {
    if (PlayerDied.HasHandlers())
        PlayerDied.Raise();
}
