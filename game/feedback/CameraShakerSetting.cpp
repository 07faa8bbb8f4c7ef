/*
 * Loads the three shake values by key from a settings reader, passing the same 0 to 100 bounds as
 * Fields().
 */
#include "game/feedback/CameraShakerSetting.h"

#include "game/settings/SettingReader.h"

namespace MainGame::Feedback {

void CameraShakerSetting::Read(Settings::SettingReader& reader) {
    reader.Read("shakeDuration", shakeDuration, 0.0f, 100.0f);
    reader.Read("shakeAmount", shakeAmount, 0.0f, 100.0f);
    reader.Read("decreaseFactor", decreaseFactor, 0.0f, 100.0f);
}

} // namespace MainGame::Feedback
