#pragma once
// GamePlaySetting: the settings asset, one tuning record per tunable component.
//
// The asset is loaded once from assets/gameplay.json (see GamePlaySettingFile) and shared read-only by every
// component through MainSceneInstaller. It owns its nine records; components keep references to them and
// never copy them, so all balls share the one BallSetting and all coins the one CoinMovementSetting. Nothing
// writes to a record while the game runs: only Validate() clamps values, when the asset is loaded.
//
// Records() lists the records as the settings file names them; each record lists its values in its own
// Fields() table (SettingField.h). Code that works on every value walks the two: see ForEachValue().

#include "game/balls/BallSetting.h"
#include "game/board/AimArrowSetting.h"
#include "game/board/BallShooterSetting.h"
#include "game/board/BallsSpawnerSetting.h"
#include "game/board/BoardStateHandlerSetting.h"
#include "game/board/ForceLineSetting.h"
#include "game/coins/CoinMovementSetting.h"
#include "game/coins/CoinSpawnerSetting.h"
#include "game/feedback/CameraShakerSetting.h"

#include <span>
#include <string>
#include <string_view>
#include <tuple>

namespace MainGame::Settings {

class SettingReader;
class GamePlaySetting;

/// One record of the asset as the settings file knows it.
template <class Record> struct SettingRecord {
    using Type = Record;
    std::string_view name;           ///< as in the settings file ("ballSetting")
    Record GamePlaySetting::*member; ///< where the asset keeps it
    std::string_view note;           ///< what else a reader of the README should know of it; may be empty
};

/// One value of the settings file without its record's type, for code that lists, documents or checks every
/// value (the report's sweep, the README's table, the tests).
struct SettingValueInfo {
    std::string_view record; ///< the record's name in the file
    std::string_view name;   ///< the value's name in the record
    SettingKind kind;
    bool bounded;
    double min;
    double max;
    std::string_view description;

    /// "record.name", the value's path in the settings file.
    std::string Path() const { return std::string(record) + "." + std::string(name); }
    /// A bound as the settings file and the warnings write it ("0.01", "100").
    std::string BoundText(double bound) const;
};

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

    /// The asset's records, in the order of the settings file.
    static constexpr auto Records() {
        return std::tuple{
            SettingRecord<Balls::BallSetting>{"ballSetting", &GamePlaySetting::ballSetting, ""},
            SettingRecord<Board::BallsSpawnerSetting>{"ballsSpawnerSetting",
                                                      &GamePlaySetting::ballsSpawnerSetting,
                                                      "the spawner adds no ball to a board that holds 300 "
                                                      "(further spawns are dropped; shot balls still "
                                                      "land)"},
            SettingRecord<Board::BallShooterSetting>{"ballShooterSetting",
                                                     &GamePlaySetting::ballShooterSetting,
                                                     "the shooter holds at most 1,000 balls in its queue (a "
                                                     "larger refill is cut; one that finds it "
                                                     "full adds nothing and shows and plays nothing)"},
            SettingRecord<Board::AimArrowSetting>{"aimArrowSetting", &GamePlaySetting::aimArrowSetting, ""},
            SettingRecord<Board::ForceLineSetting>{"forceLineSetting", &GamePlaySetting::forceLineSetting,
                                                   ""},
            SettingRecord<Board::BoardStateHandlerSetting>{"boardStateHandlerSetting",
                                                           &GamePlaySetting::boardStateHandlerSetting, ""},
            SettingRecord<Coins::CoinMovementSetting>{"coinMovementSetting",
                                                      &GamePlaySetting::coinMovementSetting, ""},
            SettingRecord<Coins::CoinSpawnerSetting>{"coinSpawnerSetting",
                                                     &GamePlaySetting::coinSpawnerSetting, ""},
            SettingRecord<Feedback::CameraShakerSetting>{"cameraShakerSetting",
                                                         &GamePlaySetting::cameraShakerSetting, ""},
        };
    }
    /// Calls visit(record) with each of Records(), in order.
    template <class Visit> static constexpr void ForEachRecord(Visit&& visit) {
        std::apply([&](const auto&... records) { (visit(records), ...); }, Records());
    }
    /// Calls visit(record, field, value) for every value of every record, in the order of the settings file:
    /// `record` is the SettingRecord, `field` the record's SettingField and `value` the asset's value.
    template <class Visit> void ForEachValue(Visit&& visit) const {
        ForEachRecord([&](const auto& record) {
            const auto& values = this->*record.member;
            for (const auto& field : std::remove_cvref_t<decltype(values)>::Fields())
                std::visit([&](auto member) { visit(record, field, values.*member); }, field.member);
        });
    }

    /// Every value of every record, in the order of the settings file.
    static std::span<const SettingValueInfo> Values();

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
