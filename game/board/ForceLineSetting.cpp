/*
 * Keeps the lower length limit between zero and the upper one: 7 against 5 becomes 5.
 */
#include "game/board/ForceLineSetting.h"

namespace MainGame::Board {

void ForceLineSetting::Validate() {
    if (minSizeClamp < 0.0f)
        minSizeClamp = 0.0f;
    else if (minSizeClamp > maxSizeClamp)
        minSizeClamp = maxSizeClamp;
}

} // namespace MainGame::Board
