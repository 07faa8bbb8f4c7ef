#pragma once
// BallShooterSetting: the tuning values of the shooter (BallShooter::Setting). Validate() runs whenever the
// settings asset is loaded; otherwise read-only while the game runs.

#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"

namespace MainGame::Settings {
class SettingReader;
}

namespace MainGame::Board {

class BallShooterSetting {
public:
    BallShooterSetting() = default;

    /// The most balls the shooter holds in its queue; refills beyond it are cut (every queued ball costs
    /// memory, and a refill is as large as an exploding ball's score).
    static constexpr int MaxAmmo = 1000;

    /// Balls given when a board is created (authored 1 to 100).
    int DefaultAmmoSize() const { return defaultAmmoSize; }
    /// The box ball shows at its template scale divided by this and grows back by it (authored 1 to 5).
    float ScaleDownRate() const { return scaleDownRate; }
    /// Shortest drag that fires, in world units (authored 0.01 to 100).
    float MinShootDistance() const { return minShootDistance; }
    /// Euler angles in degrees of every ball the shooter creates.
    Engine::Vector3 DefaultRotation() const { return defaultRotation; }
    /// How the shot force is applied to the ball's rigid body.
    Engine::ForceMode ForceMode() const { return forceMode; }
    /// World position of the ready ball.
    Engine::Vector3 BarrelPosition() const { return barrelPosition; }
    /// World position of the next ball.
    Engine::Vector3 AmmoBoxPosition() const { return ammoBoxPosition; }
    /// Factor applied to the clamped drag length (authored 0.1 to 1000).
    float ForceMultiplier() const { return forceMultiplier; }
    /// Lower bound of the drag length used as force.
    float MinForceClamp() const { return minForceClamp; }
    /// Upper bound of the drag length used as force.
    float MaxForceClamp() const { return maxForceClamp; }

    /// Clamps MinForceClamp into 0 to MaxForceClamp.
    void Validate();
    /// The force clamps are authored in 0 to 10; their constructor defaults (100 and 175) lie outside that
    /// range and apply only where the file stores nothing.
    void Read(Settings::SettingReader& reader);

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
