/*
 * Fills the record's values from a settings reader by key, passing limits for the chance and the
 * reward but none for height or boundaries.
 */
#include "game/coins/CoinSpawnerSetting.h"

#include "game/settings/SettingReader.h"

namespace MainGame::Coins {

void CoinSpawnerSetting::Read(Settings::SettingReader& reader) {
    reader.Read("spawnRate", spawnRate, 0.0f, 1.0f);
    reader.Read("defaultHeight", defaultHeight);
    reader.Read("rewardAmount", rewardAmount, 0, MaxRewardAmount);
    reader.Read("xBoundary", xBoundary);
    reader.Read("zBoundary", zBoundary);
}

} // namespace MainGame::Coins
