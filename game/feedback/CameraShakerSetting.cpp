#include "game/feedback/CameraShakerSetting.h"

#include "game/settings/SettingReader.h"

namespace MainGame::Misc {

void CameraShakerSetting::Read(Setting::SettingReader& reader) {
    reader.Read("shakeDuration", shakeDuration, 0.0f, 100.0f);
    reader.Read("shakeAmount", shakeAmount, 0.0f, 100.0f);
    reader.Read("decreaseFactor", decreaseFactor, 0.0f, 100.0f);
}

} // namespace MainGame::Misc
