#include "game/board/BallShooterSetting.h"

#include "game/settings/SettingReader.h"

namespace MainGame::Board::BallShooter {

void BallShooterSetting::Validate() {
    if (minForceClamp < 0.0f)
        minForceClamp = 0.0f;
    else if (minForceClamp > maxForceClamp)
        minForceClamp = maxForceClamp;
}

void BallShooterSetting::Read(Setting::SettingReader& reader) {
    reader.Read("defaultAmmoSize", defaultAmmoSize, 1, 100);
    reader.Read("scaleDownRate", scaleDownRate, 1.0f, 5.0f);
    reader.Read("minShootDistance", minShootDistance, 0.01f, 100.0f);
    reader.Read("defaultRotation", defaultRotation);
    // Named in the order of the engine's enumeration.
    int mode = static_cast<int>(forceMode);
    reader.ReadChoice("forceMode", mode, {"Force", "Acceleration", "Impulse", "VelocityChange"});
    forceMode = static_cast<Engine::ForceMode>(mode);
    reader.Read("barrelPosition", barrelPosition);
    reader.Read("ammoBoxPosition", ammoBoxPosition);
    reader.Read("forceMultiplier", forceMultiplier, 0.1f, 1000.0f);
    reader.Read("minForceClamp", minForceClamp, 0.0f, 10.0f);
    reader.Read("maxForceClamp", maxForceClamp, 0.0f, 10.0f);
}

} // namespace MainGame::Board::BallShooter
