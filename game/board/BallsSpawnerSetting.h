#pragma once
// BallsSpawnerSetting: the tuning values of the board spawner (BallsSpawner::Setting). Read-only while the
// game runs; nothing validates it.

#include "engine/core/Math.h"

namespace MainGame::Settings {
class SettingReader;
}

namespace MainGame::Board {

class BallsSpawnerSetting {
public:
    BallsSpawnerSetting() = default;

    /// y coordinate of every spawn position.
    float DefaultHeight() const { return defaultHeight; }
    /// Each component of a spawned ball's local scale, and its share of the spacing test (authored 0.01 to
    /// 10).
    float DefaultRadius() const { return defaultRadius; }
    /// Fewest balls on a new board (authored 1 to 50).
    int MinRandomBalls() const { return minRandomBalls; }
    /// Most balls on a new board, inclusive (authored 1 to 50).
    int MaxRandomBalls() const { return maxRandomBalls; }
    /// Most balls added when a ball explodes, inclusive (authored 0 to 10).
    int MaxExplosiveSpawn() const { return maxExplosiveSpawn; }
    /// Scaled seconds paused after each removal while the board is destroyed (authored 0 to 5).
    float DestroyDelayTime() const { return destroyDelayTime; }
    /// Euler angles in degrees of every spawned ball.
    Engine::Vector3 DefaultRotation() const { return defaultRotation; }
    /// Range (min, max) of spawn x coordinates.
    Engine::Vector2 XBoundary() const { return xBoundary; }
    /// Range (min, max) of spawn z coordinates.
    Engine::Vector2 ZBoundary() const { return zBoundary; }
    /// (DefaultRadius, DefaultRadius, DefaultRadius).
    Engine::Vector3 DefaultLocalScale() const { return Engine::Vector3(defaultRadius); }

    void Read(Settings::SettingReader& reader);

private:
    float defaultHeight = 0.0f;
    float defaultRadius = 0.25f;
    int minRandomBalls = 5;
    int maxRandomBalls = 10;
    int maxExplosiveSpawn = 2;
    float destroyDelayTime = 0.075f;
    Engine::Vector3 defaultRotation{-220.0f, 180.0f, 0.0f};
    Engine::Vector2 xBoundary{-2.0f, 2.0f};
    Engine::Vector2 zBoundary{-2.5f, 3.5f};
};

} // namespace MainGame::Board
