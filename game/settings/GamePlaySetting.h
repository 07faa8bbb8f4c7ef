#pragma once
// GamePlaySetting: the settings asset, one tuning record per tunable component.
//
// The asset is loaded once from assets/gameplay.json (see GamePlaySettingFile) and shared read-only by every
// component through MainSceneInstaller. It owns its nine records; components keep references to them and
// never copy them, so all balls share the one BallSetting and all coins the one CoinMovementSetting. Nothing
// writes to a record while the game runs: only Validate() clamps values, when the asset is loaded.

#include "game/balls/BallSetting.h"
#include "game/board/AimArrowSetting.h"
#include "game/board/BallShooterSetting.h"
#include "game/board/BallsSpawnerSetting.h"
#include "game/board/BoardStateHandlerSetting.h"
#include "game/board/ForceLineSetting.h"
#include "game/coins/CoinMovementSetting.h"
#include "game/coins/CoinSpawnerSetting.h"
#include "game/feedback/CameraShakerSetting.h"

namespace MainGame::Settings {

class SettingReader;

class GamePlaySetting {
public:
    /// Every record at its constructor defaults.
    GamePlaySetting() = default;

    const Balls::BallSetting& BallSetting() const { return ballSetting; }
    const Board::BallsSpawnerSetting& BallsSpawnerSetting() const { return ballsSpawnerSetting; }
    const Board::BallShooterSetting& BallShooterSetting() const { return ballShooterSetting; }
    const Board::AimArrowSetting& AimArrowSetting() const { return aimArrowSetting; }
    const Board::ForceLineSetting& ForceLineSetting() const { return forceLineSetting; }
    const Board::BoardStateHandlerSetting& BoardStateHandlerSetting() const {
        return boardStateHandlerSetting;
    }
    const Coins::CoinMovementSetting& CoinMovementSetting() const { return coinMovementSetting; }
    const Coins::CoinSpawnerSetting& CoinSpawnerSetting() const { return coinSpawnerSetting; }
    const Feedback::CameraShakerSetting& CameraShakerSetting() const { return cameraShakerSetting; }

    /// The asset's validation: clamps the shooter's minimum force into 0 to its maximum, then the force
    /// line's minimum size into 0 to its maximum.
    void Validate();

    /// Reads the record called `recordName` from `reader`: one of the settings file's records, named as the
    /// setting it fills (ballSetting, ballsSpawnerSetting, ..., cameraShakerSetting); false for an unknown
    /// name.
    bool ReadRecord(std::string_view recordName, SettingReader& reader);

    /// For the content that owns the coin template (the file does not hold it).
    void SetCoinTemplate(const Engine::GameObject* coinTemplate) {
        coinSpawnerSetting.SetCoinTemplate(coinTemplate);
    }

private:
    Balls::BallSetting ballSetting;
    Board::BallsSpawnerSetting ballsSpawnerSetting;
    Board::BallShooterSetting ballShooterSetting;
    Board::AimArrowSetting aimArrowSetting;
    Board::ForceLineSetting forceLineSetting;
    Board::BoardStateHandlerSetting boardStateHandlerSetting;
    Coins::CoinMovementSetting coinMovementSetting;
    Coins::CoinSpawnerSetting coinSpawnerSetting;
    Feedback::CameraShakerSetting cameraShakerSetting;
};

} // namespace MainGame::Settings
