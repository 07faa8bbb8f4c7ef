/*
 * Keeps the lower force clamp usable: with an upper clamp of 3, 5 becomes 3.
 */
#include "game/board/BallShooterSetting.h"

namespace MainGame::Board {

void BallShooterSetting::Validate() {
    if (minForceClamp < 0.0f)
        minForceClamp = 0.0f;
    else if (minForceClamp > maxForceClamp)
        minForceClamp = maxForceClamp;
}

} // namespace MainGame::Board
