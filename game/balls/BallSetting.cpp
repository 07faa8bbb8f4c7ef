/*
 * Loads the shared ball tuning values by key, with bounds for the numbers. Keys, order and bounds
 * match Fields() in the header, so change both together.
 */
#include "game/balls/BallSetting.h"

#include "game/settings/SettingReader.h"

namespace MainGame::Balls {

void BallSetting::Read(Settings::SettingReader& reader) {
    reader.Read("explosiveLimit", explosiveLimit, 1, 100);
    reader.Read("fuseSizeMultiplier", fuseSizeMultiplier, 0.01f, 1.0f);
    reader.Read("moveTime", moveTime, 0.5f, 5.0f);
    reader.Read("moveAnimationCurve", moveAnimationCurve);
    reader.Read("increaseSizeTime", increaseSizeTime, 0.1f, 5.0f);
}

} // namespace MainGame::Balls
