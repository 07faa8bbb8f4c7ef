#include "game/board/ForceLineSetting.h"

#include "game/settings/SettingReader.h"

namespace MainGame::Board {

void ForceLineSetting::Validate() {
    if (minSizeClamp < 0.0f)
        minSizeClamp = 0.0f;
    else if (minSizeClamp > maxSizeClamp)
        minSizeClamp = maxSizeClamp;
}

void ForceLineSetting::Read(Settings::SettingReader& reader) {
    reader.Read("minSizeClamp", minSizeClamp, 0.0f, 100.0f);
    reader.Read("maxSizeClamp", maxSizeClamp, 0.0f, 100.0f);
}

} // namespace MainGame::Board
