#pragma once
// CoinMovementSetting: the motion of every coin (CoinMovement::Setting). One instance lives in the settings
// asset and every coin points at it. Read-only while the game runs; nothing validates it.

#include "engine/core/Math.h"
#include "game/settings/SettingField.h"

namespace MainGame::Coins {

class CoinMovementSetting {
public:
    CoinMovementSetting() = default;
    /// A record with these values, used as given (records made in code rather than read from the file).
    CoinMovementSetting(float rotateSpeedValue, float bounceHeightValue, float bounceTimeValue,
                        float goUpTimeValue, const Engine::Vector3& rotateAxisValue)
        : rotateSpeed(rotateSpeedValue), bounceHeight(bounceHeightValue), bounceTime(bounceTimeValue),
          goUpTime(goUpTimeValue), rotateAxis(rotateAxisValue) {}

    /// Degrees turned per frame.
    float RotateSpeed() const { return rotateSpeed; }
    /// How far above its resting height a coin rises in a bounce, in world units.
    float BounceHeight() const { return bounceHeight; }
    /// Seconds of one whole bounce, up and down.
    float BounceTime() const { return bounceTime; }
    /// The rise after a pickup lasts half of this many seconds.
    float GoUpTime() const { return goUpTime; }
    /// Axis of the spin, in the coin's own frame.
    Engine::Vector3 RotateAxis() const { return rotateAxis; }

    /// The record's values in the settings file, in the order they are read (see SettingField).
    static constexpr auto Fields() {
        using Settings::Field;
        return std::array{
            Field("rotateSpeed", &CoinMovementSetting::rotateSpeed, 0.0f, 100.0f, "degrees turned per frame"),
            Field("bounceHeight", &CoinMovementSetting::bounceHeight, "how high a coin rises in a bounce"),
            Field("bounceTime", &CoinMovementSetting::bounceTime, 0.01f, 10.0f,
                  "seconds of one whole bounce, up and down"),
            Field("goUpTime", &CoinMovementSetting::goUpTime, 0.01f, 10.0f,
                  "the rise after a pickup lasts half of this many seconds"),
            Field("rotateAxis", &CoinMovementSetting::rotateAxis,
                  "axis of the spin, in the coin's own frame"),
        };
    }

private:
    float rotateSpeed = 2.5f;
    float bounceHeight = 0.25f;
    float bounceTime = 0.5f;
    float goUpTime = 0.75f;
    Engine::Vector3 rotateAxis{0.0f, 1.0f, 0.0f};
};

} // namespace MainGame::Coins
