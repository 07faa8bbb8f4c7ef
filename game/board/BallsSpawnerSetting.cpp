/*
 * Fills the spawner's tuning values from a settings reader, each under its own key. Counts, radius
 * and delay are passed with a lower and an upper limit, the height, rotation and boundaries
 * without.
 */
#include "game/board/BallsSpawnerSetting.h"

#include "game/settings/SettingReader.h"

namespace MainGame::Board {

void BallsSpawnerSetting::Read(Settings::SettingReader& reader) {
    reader.Read("defaultHeight", defaultHeight);
    reader.Read("defaultRadius", defaultRadius, 0.01f, 10.0f);
    reader.Read("minRandomBalls", minRandomBalls, 1, 50);
    reader.Read("maxRandomBalls", maxRandomBalls, 1, 50);
    reader.Read("maxExplosiveSpawn", maxExplosiveSpawn, 0, 10);
    reader.Read("destroyDelayTime", destroyDelayTime, 0.0f, 5.0f);
    reader.Read("defaultRotation", defaultRotation);
    reader.Read("xBoundary", xBoundary);
    reader.Read("zBoundary", zBoundary);
}

} // namespace MainGame::Board
