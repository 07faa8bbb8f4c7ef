#include "game/board/BallShooterSetting.h"

#include "game/settings/SettingReader.h"

namespace MainGame::Board {

void BallShooterSetting::Validate() {
    if (minForceClamp < 0.0f)
        minForceClamp = 0.0f;
    else if (minForceClamp > maxForceClamp)
        minForceClamp = maxForceClamp;
}

void BallShooterSetting::Read(Settings::SettingReader& reader) {
    reader.Read("defaultAmmoSize", defaultAmmoSize, 1, 100);
    reader.Read("scaleDownRate", scaleDownRate, 1.0f, 5.0f);
    reader.Read("minShootDistance", minShootDistance, 0.01f, 100.0f);
    reader.Read("defaultRotation", defaultRotation);
    static constexpr Engine::ForceMode modes[] = {Engine::ForceMode::Force, Engine::ForceMode::Impulse,
                                                  Engine::ForceMode::VelocityChange,
                                                  Engine::ForceMode::Acceleration};
    int mode = 0;
    for (int i = 0; i < 4; ++i)
        if (modes[i] == forceMode)
            mode = i;
    reader.ReadChoice("forceMode", mode, {"Force", "Impulse", "VelocityChange", "Acceleration"});
    forceMode = modes[mode];
    reader.Read("barrelPosition", barrelPosition);
    reader.Read("ammoBoxPosition", ammoBoxPosition);
    reader.Read("forceMultiplier", forceMultiplier, 0.1f, 1000.0f);
    reader.Read("minForceClamp", minForceClamp, 0.0f, 10.0f);
    reader.Read("maxForceClamp", maxForceClamp, 0.0f, 10.0f);
}

} // namespace MainGame::Board
