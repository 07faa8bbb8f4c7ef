#pragma once
// ShotPlanner: how the smart demo player chooses a shot. It looks at the board as the physics sees it and
// returns the pull of a drag (its direction and length) that sends the barrel ball into a chosen ball.
//
// Candidates are the balls ahead of the barrel. A ball of the barrel ball's colour is worth most when the
// fusion reaches the explosive limit (an explosion), then the more the closer the fused score comes to it; a
// ball of another colour is only a fallback. A grey barrel ball, which destroys what it touches, goes to the
// ball whose loss costs least (the lowest score of the colour with the least on the board). Grey balls on
// the board are never aimed at, and a shot whose sphere cast through the physics world meets another ball
// (grey or not) before the target is not taken. The path is straight, at the target's middle or glancing
// either side; or, for a ball of another colour, a carom that knocks it straight into a ball of its own
// colour (worth a little less than the same fusion by a direct shot). The pull length gives the launch
// speed that carries the ball past the target under the ball's linear drag, within the shooter's force
// clamp.

#include "engine/core/Math.h"

#include <optional>

namespace Engine {
class PhysicsWorld;
}
namespace MainGame::Balls {
class Ball;
}
namespace MainGame::Board {
class BallsSpawner;
}
namespace MainGame::Board {
class BallShooter;
}
namespace MainGame::Settings {
class GamePlaySetting;
}

namespace Tools::Play {

struct PlannedShot {
    Engine::Vector3 direction{0.0f, 0.0f, 1.0f}; ///< unit, in the board's plane, where the ball goes
    float pull = 0.0f;                           ///< drag length, world units
    const MainGame::Balls::Ball* target = nullptr;
    bool explodes = false; ///< the fusion reaches the explosive limit
};

/// The best shot for the barrel ball, or nothing when no ball on the board can be reached (the caller then
/// shoots as it can). Of shots worth the same, the one at the nearer ball.
std::optional<PlannedShot> PlanShot(const MainGame::Board::BallShooter& shooter,
                                    const MainGame::Board::BallsSpawner& spawner,
                                    const MainGame::Settings::GamePlaySetting& settings,
                                    const Engine::PhysicsWorld& physics);

/// The drag length that launches a ball at `speed` (world units per second) through the shooter's force
/// multiplier and force mode, clamped to the shooter's force clamp (Engine::ForceInversion with the
/// shooter's settings).
float PullForSpeed(const MainGame::Settings::GamePlaySetting& settings, float speed, float mass);

/// The launch speed at which a ball under linear `drag` (the rigidbody's) coasts `distance` before it stops,
/// with the physics' fixed step.
float SpeedToCoast(float distance, float drag, float fixedStep);

} // namespace Tools::Play
