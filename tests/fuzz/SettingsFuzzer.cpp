// Feeds arbitrary bytes to the gameplay settings reader. Whatever the file holds, the game must get a
// whole, validated settings asset: every value finite (a position or boundary of infinity would reach the
// physics as NaN), the clamped pairs in order, the counts in their ranges.

#include "engine/core/Log.h"
#include "game/settings/GamePlaySettingFile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

void CheckFinite(float v) {
    Check(std::isfinite(v));
}
void CheckFinite(const Engine::Vector2& v) {
    Check(std::isfinite(v.x) && std::isfinite(v.y));
}
void CheckFinite(const Engine::Vector3& v) {
    Check(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}
void CheckFinite(const Engine::Color& c) {
    Check(std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::LogCapture quiet; // every damaged input logs; keep the fuzzer's output readable
    const auto setting = MainGame::Settings::GamePlaySettingFile::Parse(text, "fuzz.json");
    Check(setting != nullptr);

    const auto& ball = setting->BallSetting();
    Check(ball.ExplosiveLimit() >= 1);
    CheckFinite(ball.MoveTime());
    CheckFinite(ball.IncreaseSizeTime());
    for (float t = 0.0f; t <= 1.0f; t += 0.25f)
        CheckFinite(ball.MoveAnimationCurve().Evaluate(t));

    const auto& shooter = setting->BallShooterSetting();
    Check(shooter.DefaultAmmoSize() >= 1);
    Check(shooter.MinForceClamp() >= 0.0f && shooter.MinForceClamp() <= shooter.MaxForceClamp());
    CheckFinite(shooter.DefaultRotation());
    CheckFinite(shooter.BarrelPosition());
    CheckFinite(shooter.AmmoBoxPosition());
    CheckFinite(shooter.ForceMultiplier());

    const auto& line = setting->ForceLineSetting();
    Check(line.MinSizeClamp() >= 0.0f && line.MinSizeClamp() <= line.MaxSizeClamp());

    const auto& spawner = setting->BallsSpawnerSetting();
    Check(spawner.MinRandomBalls() >= 1 && spawner.MaxRandomBalls() >= 1);
    CheckFinite(spawner.DefaultHeight());
    CheckFinite(spawner.DefaultRotation());
    CheckFinite(spawner.XBoundary());
    CheckFinite(spawner.ZBoundary());

    const auto& arrow = setting->AimArrowSetting();
    CheckFinite(arrow.AngleOffset());
    CheckFinite(arrow.Axis());
    CheckFinite(arrow.ShootableColor());
    CheckFinite(arrow.DisableColor());

    const auto& coins = setting->CoinSpawnerSetting();
    Check(coins.SpawnRate() >= 0.0f && coins.SpawnRate() <= 1.0f);
    Check(coins.RewardAmount() >= 0);
    CheckFinite(coins.DefaultHeight());
    CheckFinite(coins.XBoundary());
    CheckFinite(coins.ZBoundary());

    const auto& coin = setting->CoinMovementSetting();
    CheckFinite(coin.BounceHeight());
    CheckFinite(coin.RotateAxis());

    const auto& board = setting->BoardStateHandlerSetting();
    CheckFinite(board.OnBoardDestroyedDelayTime());
    CheckFinite(board.GameOverDelayTime());
    return 0;
}
