#include "game/settings/GamePlaySetting.h"

#include "game/settings/SettingReader.h"

namespace MainGame::Settings {

void GamePlaySetting::Validate() {
    ballShooterSetting.Validate();
    forceLineSetting.Validate();
}

bool GamePlaySetting::ReadRecord(std::string_view recordName, SettingReader& reader) {
    if (recordName == "ballSetting")
        ballSetting.Read(reader);
    else if (recordName == "ballsSpawnerSetting")
        ballsSpawnerSetting.Read(reader);
    else if (recordName == "ballShooterSetting")
        ballShooterSetting.Read(reader);
    else if (recordName == "aimArrowSetting")
        aimArrowSetting.Read(reader);
    else if (recordName == "forceLineSetting")
        forceLineSetting.Read(reader);
    else if (recordName == "boardStateHandlerSetting")
        boardStateHandlerSetting.Read(reader);
    else if (recordName == "coinMovementSetting")
        coinMovementSetting.Read(reader);
    else if (recordName == "coinSpawnerSetting")
        coinSpawnerSetting.Read(reader);
    else if (recordName == "cameraShakerSetting")
        cameraShakerSetting.Read(reader);
    else
        return false;
    return true;
}

} // namespace MainGame::Settings
