#pragma once
// Every value of a settings asset as "record.value" -> text, so two assets can be compared value by value
// and a test can say exactly which values a damaged file changed.

#include "game/settings/GamePlaySetting.h"

#include <cstdio>
#include <map>
#include <string>

namespace Tests {

using SettingsDescription = std::map<std::string, std::string>;

inline std::string Text(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
    return buffer;
}
inline std::string Text(int v) {
    return std::to_string(v);
}
inline std::string Text(const Engine::Vector2& v) {
    return Text(v.x) + " " + Text(v.y);
}
inline std::string Text(const Engine::Vector3& v) {
    return Text(v.x) + " " + Text(v.y) + " " + Text(v.z);
}
inline std::string Text(const Engine::Color& c) {
    return Text(c.r) + " " + Text(c.g) + " " + Text(c.b) + " " + Text(c.a);
}
inline std::string Text(const Engine::AnimationCurve& curve) {
    std::string text;
    for (const auto& k : curve.Keys()) {
        text += '[';
        for (const float v : {k.time, k.value, k.inTangent, k.outTangent})
            text.append(Text(v)).append(" ");
        text += ']';
    }
    return text;
}

inline SettingsDescription Describe(const MainGame::Settings::GamePlaySetting& s) {
    SettingsDescription d;
    const auto& ball = s.BallSetting();
    d["ballSetting.explosiveLimit"] = Text(ball.ExplosiveLimit());
    d["ballSetting.fuseSizeMultiplier"] = Text(ball.FuseSizeMultiplier());
    d["ballSetting.moveTime"] = Text(ball.MoveTime());
    d["ballSetting.moveAnimationCurve"] = Text(ball.MoveAnimationCurve());
    d["ballSetting.increaseSizeTime"] = Text(ball.IncreaseSizeTime());
    const auto& spawner = s.BallsSpawnerSetting();
    d["ballsSpawnerSetting.defaultHeight"] = Text(spawner.DefaultHeight());
    d["ballsSpawnerSetting.defaultRadius"] = Text(spawner.DefaultRadius());
    d["ballsSpawnerSetting.minRandomBalls"] = Text(spawner.MinRandomBalls());
    d["ballsSpawnerSetting.maxRandomBalls"] = Text(spawner.MaxRandomBalls());
    d["ballsSpawnerSetting.maxExplosiveSpawn"] = Text(spawner.MaxExplosiveSpawn());
    d["ballsSpawnerSetting.destroyDelayTime"] = Text(spawner.DestroyDelayTime());
    d["ballsSpawnerSetting.defaultRotation"] = Text(spawner.DefaultRotation());
    d["ballsSpawnerSetting.xBoundary"] = Text(spawner.XBoundary());
    d["ballsSpawnerSetting.zBoundary"] = Text(spawner.ZBoundary());
    const auto& shooter = s.BallShooterSetting();
    d["ballShooterSetting.defaultAmmoSize"] = Text(shooter.DefaultAmmoSize());
    d["ballShooterSetting.scaleDownRate"] = Text(shooter.ScaleDownRate());
    d["ballShooterSetting.minShootDistance"] = Text(shooter.MinShootDistance());
    d["ballShooterSetting.defaultRotation"] = Text(shooter.DefaultRotation());
    d["ballShooterSetting.forceMode"] = Text(static_cast<int>(shooter.ForceMode()));
    d["ballShooterSetting.barrelPosition"] = Text(shooter.BarrelPosition());
    d["ballShooterSetting.ammoBoxPosition"] = Text(shooter.AmmoBoxPosition());
    d["ballShooterSetting.forceMultiplier"] = Text(shooter.ForceMultiplier());
    d["ballShooterSetting.minForceClamp"] = Text(shooter.MinForceClamp());
    d["ballShooterSetting.maxForceClamp"] = Text(shooter.MaxForceClamp());
    const auto& arrow = s.AimArrowSetting();
    d["aimArrowSetting.angleOffset"] = Text(arrow.AngleOffset());
    d["aimArrowSetting.axis"] = Text(arrow.Axis());
    d["aimArrowSetting.shootableColor"] = Text(arrow.ShootableColor());
    d["aimArrowSetting.disableColor"] = Text(arrow.DisableColor());
    const auto& line = s.ForceLineSetting();
    d["forceLineSetting.minSizeClamp"] = Text(line.MinSizeClamp());
    d["forceLineSetting.maxSizeClamp"] = Text(line.MaxSizeClamp());
    const auto& board = s.BoardStateHandlerSetting();
    d["boardStateHandlerSetting.onBoardDestroyedDelayTime"] = Text(board.OnBoardDestroyedDelayTime());
    d["boardStateHandlerSetting.gameOverDelayTime"] = Text(board.GameOverDelayTime());
    const auto& coin = s.CoinMovementSetting();
    d["coinMovementSetting.rotateSpeed"] = Text(coin.RotateSpeed());
    d["coinMovementSetting.bounceHeight"] = Text(coin.BounceHeight());
    d["coinMovementSetting.bounceTime"] = Text(coin.BounceTime());
    d["coinMovementSetting.goUpTime"] = Text(coin.GoUpTime());
    d["coinMovementSetting.rotateAxis"] = Text(coin.RotateAxis());
    const auto& coins = s.CoinSpawnerSetting();
    d["coinSpawnerSetting.spawnRate"] = Text(coins.SpawnRate());
    d["coinSpawnerSetting.defaultHeight"] = Text(coins.DefaultHeight());
    d["coinSpawnerSetting.rewardAmount"] = Text(coins.RewardAmount());
    d["coinSpawnerSetting.xBoundary"] = Text(coins.XBoundary());
    d["coinSpawnerSetting.zBoundary"] = Text(coins.ZBoundary());
    const auto& shaker = s.CameraShakerSetting();
    d["cameraShakerSetting.shakeDuration"] = Text(shaker.ShakeDuration());
    d["cameraShakerSetting.shakeAmount"] = Text(shaker.ShakeAmount());
    d["cameraShakerSetting.decreaseFactor"] = Text(shaker.DecreaseFactor());
    return d;
}

/// The names whose values differ between two descriptions.
inline std::vector<std::string> Differences(const SettingsDescription& a, const SettingsDescription& b) {
    std::vector<std::string> names;
    for (const auto& [name, value] : a)
        if (b.at(name) != value)
            names.push_back(name);
    return names;
}

} // namespace Tests
