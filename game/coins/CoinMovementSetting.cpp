/*
 * Fills the coin motion record key by key, passing limits for the speed and the times but none for
 * bounceHeight or rotateAxis.
 */
#include "game/coins/CoinMovementSetting.h"

#include "game/settings/SettingReader.h"

namespace MainGame::Coins {

void CoinMovementSetting::Read(Settings::SettingReader& reader) {
    reader.Read("rotateSpeed", rotateSpeed, 0.0f, 100.0f);
    reader.Read("bounceHeight", bounceHeight);
    reader.Read("bounceTime", bounceTime, 0.01f, 10.0f);
    reader.Read("goUpTime", goUpTime, 0.01f, 10.0f);
    reader.Read("rotateAxis", rotateAxis);
}

} // namespace MainGame::Coins
