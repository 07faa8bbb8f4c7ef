#pragma once
// BallShooterSetting: the tuning values of the shooter (BallShooter::Setting). Validate() runs whenever the
// settings asset is loaded; otherwise read-only while the game runs.

#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"
#include "game/settings/SettingField.h"

namespace MainGame::Board {

class BallShooterSetting {
public:
    BallShooterSetting() = default;

    /// The most balls the shooter holds in its queue; refills beyond it are cut (every queued ball costs
    /// memory, and a refill is as large as an exploding ball's score).
    static constexpr int MaxAmmo = 1000;

    /// Balls given when a board is created.
    int DefaultAmmoSize() const { return defaultAmmoSize; }
    /// The box ball shows at its template scale divided by this and grows back by it.
    float ScaleDownRate() const { return scaleDownRate; }
    /// Shortest drag that fires, in world units.
    float MinShootDistance() const { return minShootDistance; }
    /// Euler angles in degrees of every ball the shooter creates.
    Engine::Vector3 DefaultRotation() const { return defaultRotation; }
    /// How the shot force is applied to the ball's rigid body.
    Engine::ForceMode ForceMode() const { return forceMode; }
    /// World position of the ready ball.
    Engine::Vector3 BarrelPosition() const { return barrelPosition; }
    /// World position of the next ball.
    Engine::Vector3 AmmoBoxPosition() const { return ammoBoxPosition; }
    /// Factor applied to the clamped drag length.
    float ForceMultiplier() const { return forceMultiplier; }
    /// Lower bound of the drag length used as force.
    float MinForceClamp() const { return minForceClamp; }
    /// Upper bound of the drag length used as force.
    float MaxForceClamp() const { return maxForceClamp; }

    /// Clamps MinForceClamp into 0 to MaxForceClamp.
    void Validate();
    /// The record's values in the settings file, in the order they are read (see SettingField). The force
    /// clamps are authored in 0 to 10; their constructor defaults (100 and 175) lie outside that range and
    /// apply only where the file stores nothing.
    static constexpr auto Fields() {
        using Settings::Field;
        return std::array{
            Field("defaultAmmoSize", &BallShooterSetting::defaultAmmoSize, 1, 100,
                  "balls given when a board is created"),
            Field("scaleDownRate", &BallShooterSetting::scaleDownRate, 1.0f, 5.0f,
                  "the box ball shows at its scale divided by this"),
            Field("minShootDistance", &BallShooterSetting::minShootDistance, 0.01f, 100.0f,
                  "shortest drag that fires, in world units"),
            Field("defaultRotation", &BallShooterSetting::defaultRotation,
                  "Euler angles in degrees of every ball the shooter creates"),
            Field("forceMode", &BallShooterSetting::forceMode, "how the shot force is applied to the ball"),
            Field("barrelPosition", &BallShooterSetting::barrelPosition, "world position of the ready ball"),
            Field("ammoBoxPosition", &BallShooterSetting::ammoBoxPosition, "world position of the next ball"),
            Field("forceMultiplier", &BallShooterSetting::forceMultiplier, 0.1f, 1000.0f,
                  "factor applied to the clamped drag length"),
            Field("minForceClamp", &BallShooterSetting::minForceClamp, 0.0f, 10.0f,
                  "lower bound of the drag length used as force"),
            Field("maxForceClamp", &BallShooterSetting::maxForceClamp, 0.0f, 10.0f,
                  "upper bound of the drag length used as force"),
        };
    }

private:
    int defaultAmmoSize = 20;
    float scaleDownRate = 1.5f;
    float minShootDistance = 1.0f;
    Engine::Vector3 defaultRotation{-220.0f, 180.0f, 0.0f};
    Engine::ForceMode forceMode = Engine::ForceMode::Force;
    Engine::Vector3 barrelPosition{0.0f, 0.0f, -4.2f};
    Engine::Vector3 ammoBoxPosition{0.0f, 0.0f, -5.0f};
    float forceMultiplier = 1.0f;
    float minForceClamp = 100.0f;
    float maxForceClamp = 175.0f;
};

} // namespace MainGame::Board
