#pragma once
// BoardStateHandlerSetting: the waits of the game-over sequence (BoardStateHandler::Setting). Read-only while
// the game runs; nothing validates it.

#include "game/settings/SettingField.h"

namespace MainGame::Board {

class BoardStateHandlerSetting {
public:
    BoardStateHandlerSetting() = default;

    /// Scaled seconds after running out of balls before the board is destroyed .
    float OnBoardDestroyedDelayTime() const { return onBoardDestroyedDelayTime; }
    /// Scaled seconds after the board is destroyed before the game is over .
    float GameOverDelayTime() const { return gameOverDelayTime; }

    /// The record's values in the settings file, in the order they are read (see SettingField).
    static constexpr auto Fields() {
        using Settings::Field;
        return std::array{
            Field("onBoardDestroyedDelayTime", &BoardStateHandlerSetting::onBoardDestroyedDelayTime, 0.0f,
                  10.0f, "scaled seconds after the last shot before the board is cleared"),
            Field("gameOverDelayTime", &BoardStateHandlerSetting::gameOverDelayTime, 0.0f, 10.0f,
                  "scaled seconds after the board is cleared before the game is over"),
        };
    }

private:
    float onBoardDestroyedDelayTime = 5.0f;
    float gameOverDelayTime = 1.0f;
};

} // namespace MainGame::Board
