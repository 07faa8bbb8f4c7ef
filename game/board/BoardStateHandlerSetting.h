#pragma once
// BoardStateHandlerSetting: the waits of the game-over sequence (BoardStateHandler::Setting). Read-only while
// the game runs; nothing validates it.

namespace MainGame::Settings {
class SettingReader;
}

namespace MainGame::Board {

class BoardStateHandlerSetting {
public:
    BoardStateHandlerSetting() = default;

    /// Scaled seconds after running out of balls before the board is destroyed (authored 0 to 10).
    float OnBoardDestroyedDelayTime() const { return onBoardDestroyedDelayTime; }
    /// Scaled seconds after the board is destroyed before the game is over (authored 0 to 10).
    float GameOverDelayTime() const { return gameOverDelayTime; }

    void Read(Settings::SettingReader& reader);

private:
    float onBoardDestroyedDelayTime = 5.0f;
    float gameOverDelayTime = 1.0f;
};

} // namespace MainGame::Board
