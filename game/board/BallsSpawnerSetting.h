#pragma once
// BallsSpawnerSetting: the tuning values of the board spawner (BallsSpawner::Setting). Read-only while the
// game runs; nothing validates it.

#include "engine/core/Math.h"
#include "game/settings/SettingField.h"

namespace MainGame::Board {

class BallsSpawnerSetting {
public:
    BallsSpawnerSetting() = default;

    /// y coordinate of every spawn position.
    float DefaultHeight() const { return defaultHeight; }
    /// Each component of a spawned ball's local scale, and its share of the spacing test.
    float DefaultRadius() const { return defaultRadius; }
    /// Fewest balls on a new board.
    int MinRandomBalls() const { return minRandomBalls; }
    /// Most balls on a new board, inclusive.
    int MaxRandomBalls() const { return maxRandomBalls; }
    /// Most balls added when a ball explodes, inclusive.
    int MaxExplosiveSpawn() const { return maxExplosiveSpawn; }
    /// Scaled seconds paused after each removal while the board is destroyed.
    float DestroyDelayTime() const { return destroyDelayTime; }
    /// Euler angles in degrees of every spawned ball.
    Engine::Vector3 DefaultRotation() const { return defaultRotation; }
    /// Range (min, max) of spawn x coordinates.
    Engine::Vector2 XBoundary() const { return xBoundary; }
    /// Range (min, max) of spawn z coordinates.
    Engine::Vector2 ZBoundary() const { return zBoundary; }
    /// (DefaultRadius, DefaultRadius, DefaultRadius).
    Engine::Vector3 DefaultLocalScale() const { return Engine::Vector3(defaultRadius); }

    /// The record's values in the settings file, in the order they are read (see SettingField).
    static constexpr auto Fields() {
        using Settings::Field;
        return std::array{
            Field("defaultHeight", &BallsSpawnerSetting::defaultHeight,
                  "y coordinate of every spawn position"),
            Field("defaultRadius", &BallsSpawnerSetting::defaultRadius, 0.01f, 10.0f,
                  "local scale of a spawned ball, and its share of the spacing test"),
            Field("minRandomBalls", &BallsSpawnerSetting::minRandomBalls, 1, 50,
                  "fewest balls on a new board"),
            Field("maxRandomBalls", &BallsSpawnerSetting::maxRandomBalls, 1, 50,
                  "most balls on a new board, inclusive"),
            Field("maxExplosiveSpawn", &BallsSpawnerSetting::maxExplosiveSpawn, 0, 10,
                  "most balls added when a ball explodes, inclusive"),
            Field("destroyDelayTime", &BallsSpawnerSetting::destroyDelayTime, 0.0f, 5.0f,
                  "scaled seconds paused after each removal while the board is cleared"),
            Field("defaultRotation", &BallsSpawnerSetting::defaultRotation,
                  "Euler angles in degrees of every spawned ball"),
            Field("xBoundary", &BallsSpawnerSetting::xBoundary, "range (min, max) of spawn x coordinates"),
            Field("zBoundary", &BallsSpawnerSetting::zBoundary, "range (min, max) of spawn z coordinates"),
        };
    }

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
