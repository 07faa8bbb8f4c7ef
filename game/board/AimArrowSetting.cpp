/*
 * Loads the aim arrow's values by key, without bounds, in the same order as Fields() in the
 * header.
 */
#include "game/board/AimArrowSetting.h"

#include "game/settings/SettingReader.h"

namespace MainGame::Board {

void AimArrowSetting::Read(Settings::SettingReader& reader) {
    reader.Read("angleOffset", angleOffset);
    reader.Read("axis", axis);
    reader.Read("shootableColor", shootableColor);
    reader.Read("disableColor", disableColor);
}

} // namespace MainGame::Board
