/*
 * Loads the two game-over waits by key; the keys, order and limits must stay in step with
 * Fields().
 */
#include "game/board/BoardStateHandlerSetting.h"

#include "game/settings/SettingReader.h"

namespace MainGame::Board {

void BoardStateHandlerSetting::Read(Settings::SettingReader& reader) {
    reader.Read("onBoardDestroyedDelayTime", onBoardDestroyedDelayTime, 0.0f, 10.0f);
    reader.Read("gameOverDelayTime", gameOverDelayTime, 0.0f, 10.0f);
}

} // namespace MainGame::Board
