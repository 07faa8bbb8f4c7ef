#pragma once
// CoinMovementSetting: the motion of every coin (CoinMovement::Setting). One instance lives in the settings
// asset and every coin points at it. Read-only while the game runs; nothing validates it.

#include "engine/core/Math.h"

namespace MainGame::Settings {
class SettingReader;
}

namespace MainGame::Coins {

class CoinMovementSetting {
public:
    CoinMovementSetting() = default;
    /// A record with these values, used as given (records made in code rather than read from the file).
    CoinMovementSetting(float rotateSpeedValue, float bounceHeightValue, float bounceTimeValue,
                        float goUpTimeValue, const Engine::Vector3& rotateAxisValue)
        : rotateSpeed(rotateSpeedValue), bounceHeight(bounceHeightValue), bounceTime(bounceTimeValue),
          goUpTime(goUpTimeValue), rotateAxis(rotateAxisValue) {}

    /// Degrees turned per frame (authored 0 to 100).
    float RotateSpeed() const { return rotateSpeed; }
    /// How far above its resting height a coin rises in a bounce, in world units.
    float BounceHeight() const { return bounceHeight; }
    /// Seconds of one whole bounce, up and down (authored 0.01 to 10).
    float BounceTime() const { return bounceTime; }
    /// The rise after a pickup lasts half of this many seconds (authored 0.01 to 10).
    float GoUpTime() const { return goUpTime; }
    /// Axis of the spin, in the coin's own frame.
    Engine::Vector3 RotateAxis() const { return rotateAxis; }

    void Read(Settings::SettingReader& reader);

private:
    float rotateSpeed = 2.5f;
    float bounceHeight = 0.25f;
    float bounceTime = 0.5f;
    float goUpTime = 0.75f;
    Engine::Vector3 rotateAxis{0.0f, 1.0f, 0.0f};
};

} // namespace MainGame::Coins
