#pragma once
// GameState: the phase of a game. The numbers are part of the contract: listeners compare against them.

#include <cstdint>

namespace MainGame::Flow {

enum class GameState : std::int32_t {
    Prepare = 0,
    Playing = 1,
    Paused = 2,      // never entered
    PreGameOver = 3, // never entered
    GameOver = 4,
};

} // namespace MainGame::Flow
