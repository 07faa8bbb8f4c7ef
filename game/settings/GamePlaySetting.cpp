#include "game/settings/GamePlaySetting.h"

#include "game/settings/SettingReader.h"

namespace MainGame::Settings {

void GamePlaySetting::Validate() {
    ballShooterSetting.Validate();
    forceLineSetting.Validate();
}

bool GamePlaySetting::ReadRecord(std::string_view recordName, SettingReader& reader) {
    bool known = false;
    ForEachRecord([&](const auto& record) {
        if (record.name == recordName) {
            ReadFields(this->*record.member, reader);
            known = true;
        }
    });
    return known;
}

} // namespace MainGame::Settings
