#pragma once
// The walled board and the scripted motion shared by the physics step and game frame benchmarks: n balls
// on a square grid inside four walls sized for n, and every 50 steps each ball put back on its grid spot
// with a velocity drawn from a generator seeded by the reset's number. Both benchmarks step through the
// same trajectories, so their times compare.

#include "engine/core/Math.h"

#include <cmath>
#include <random>
#include <vector>

namespace Bench {

inline constexpr float step = 0.02f;
inline constexpr float radius = 0.5f;
inline constexpr float drag = 0.1f;
inline constexpr float angularDrag = 0.05f;
inline constexpr float friction = 0.5f;
inline constexpr float bounciness = 0.6f;
inline constexpr int stepsPerReset = 50;

struct Board {
    int columns = 0;
    float halfSize = 0.0f;
    /// The field's centre. It lies beyond the game's shooter (its barrel and ammo box wait near z = -4 and
    /// -5), so that the game frame's two waiting balls stay out of the scripted motion, as in a real game.
    Engine::Vector3 centre{0.0f};
    /// Centres and sizes of the four walls.
    std::vector<Engine::Vector3> walls, wallSizes;
};

inline Board MakeBoard(int balls) {
    Board board;
    board.columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(balls))));
    board.halfSize = static_cast<float>(board.columns) * 1.0f + 1.0f;
    const float h = board.halfSize, length = 2.0f * h + 2.0f;
    board.centre = {0.0f, 0.0f, h + 2.0f};
    const Engine::Vector3 c = board.centre;
    board.walls = {c + Engine::Vector3(-h - 0.5f, 0, 0), c + Engine::Vector3(h + 0.5f, 0, 0),
                   c + Engine::Vector3(0, 0, -h - 0.5f), c + Engine::Vector3(0, 0, h + 0.5f)};
    board.wallSizes = {{1, 2, length}, {1, 2, length}, {length, 2, 1}, {length, 2, 1}};
    return board;
}

inline Engine::Vector3 GridSpot(const Board& board, int i) {
    const float spacing = 2.0f;
    const float origin = -static_cast<float>(board.columns - 1) * spacing * 0.5f;
    return board.centre + Engine::Vector3(origin + spacing * static_cast<float>(i % board.columns), 0.0f,
                                          origin + spacing * static_cast<float>(i / board.columns));
}

/// The velocities of the balls after reset number `reset`.
inline void ScriptedVelocities(int reset, std::vector<Engine::Vector3>& out) {
    std::mt19937 generator(static_cast<unsigned>(1000 + reset));
    std::uniform_real_distribution<float> speed(-6.0f, 6.0f);
    for (auto& v : out) {
        const float x = speed(generator);
        const float z = speed(generator);
        v = Engine::Vector3(x, 0.0f, z);
    }
}

} // namespace Bench
