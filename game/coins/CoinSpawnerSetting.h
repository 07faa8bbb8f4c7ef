#pragma once
// CoinSpawnerSetting: when and where coins appear (CoinSpawner::Setting). Read-only while the game runs;
// nothing validates it.
//
// The coin template is content, not a number: the settings file does not hold it. The content code that
// loads the settings asset assigns it with SetCoinTemplate() before any scene uses the asset.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/settings/SettingField.h"

namespace MainGame::Coins {

class CoinSpawnerSetting {
public:
    CoinSpawnerSetting() = default;

    /// The largest reward a coin can carry: a coin refills the shooter by its reward, and the shooter holds
    /// a bounded number of balls (BallShooterSetting::MaxAmmo).
    static constexpr int MaxRewardAmount = 100;

    /// Chance that one shot places a coin.
    float SpawnRate() const { return spawnRate; }
    /// World y coordinate of a new coin.
    float DefaultHeight() const { return defaultHeight; }
    /// Balls and coins granted by one coin (at most MaxRewardAmount).
    int RewardAmount() const { return rewardAmount; }
    /// Range (min, max) of a new coin's world x coordinate.
    Engine::Vector2 XBoundary() const { return xBoundary; }
    /// Range (min, max) of a new coin's world z coordinate.
    Engine::Vector2 ZBoundary() const { return zBoundary; }
    /// The template (root object) every coin is made from, or nullptr when none was assigned.
    const Engine::GameObject* CoinTemplate() const { return coinTemplate; }

    /// Assigned by the content that owns the coin template, when the settings asset is loaded.
    void SetCoinTemplate(const Engine::GameObject* value) { coinTemplate = value; }

    /// The record's values in the settings file, in the order they are read (see SettingField).
    static constexpr auto Fields() {
        using Settings::Field;
        return std::array{
            Field("spawnRate", &CoinSpawnerSetting::spawnRate, 0.0f, 1.0f,
                  "chance that one shot places a coin"),
            Field("defaultHeight", &CoinSpawnerSetting::defaultHeight, "world y coordinate of a new coin"),
            Field("rewardAmount", &CoinSpawnerSetting::rewardAmount, 0, MaxRewardAmount,
                  "balls and coins granted by one coin"),
            Field("xBoundary", &CoinSpawnerSetting::xBoundary,
                  "range (min, max) of a new coin's x coordinate"),
            Field("zBoundary", &CoinSpawnerSetting::zBoundary,
                  "range (min, max) of a new coin's z coordinate"),
        };
    }

private:
    float spawnRate = 0.1f;
    float defaultHeight = -0.1f;
    int rewardAmount = 1;
    Engine::Vector2 xBoundary{-2.0f, 2.0f};
    Engine::Vector2 zBoundary{-2.5f, 3.5f};
    const Engine::GameObject* coinTemplate = nullptr;
};

} // namespace MainGame::Coins
