/*
 * Reaches the settings records by name for loading and as one flat list of values for documenting;
 * both walk ForEachRecord(), so an entry added to Records() appears in both. Validate() stands
 * apart and names its records by hand.
 */
#include "game/settings/GamePlaySetting.h"

#include "game/board/BallsSpawner.h"
#include "game/settings/SettingReader.h"

#include <sstream>
#include <vector>

namespace MainGame::Settings {

// The notes of Records() name these bounds in words, for the README.
static_assert(Board::BallsSpawner::MaxBalls == 300, "the spawner's note in Records() names its bound");
static_assert(Board::BallShooterSetting::MaxAmmo == 1000, "the shooter's note in Records() names its bound");

void GamePlaySetting::Validate() {
    ballShooterSetting.Validate();
    forceLineSetting.Validate();
}

bool GamePlaySetting::ReadRecord(std::string_view recordName, SettingReader& reader) {
    bool known = false;
    ForEachRecord([&](const auto& record) {
        if (record.name == recordName) {
            // The member pointer selects the record inside this asset, and the generic lambda
            // gives ReadFields its concrete type.
            ReadFields(this->*record.member, reader);
            known = true;
        }
    });
    return known;
}

std::span<const SettingValueInfo> GamePlaySetting::Values() {
    // Built on the first call and kept from then on, so the returned span stays valid.
    static const std::vector<SettingValueInfo> values = [] {
        std::vector<SettingValueInfo> all;
        ForEachRecord([&](const auto& record) {
            using Record = typename std::remove_cvref_t<decltype(record)>::Type;
            for (const auto& field : Record::Fields())
                all.push_back({record.name, field.name, field.Kind(), field.bounded, field.min, field.max,
                               field.description});
        });
        return all;
    }();
    return values;
}

std::string SettingValueInfo::BoundText(double bound) const {
    // As SettingReader writes a bound in its warnings: the number as the member's type holds it.
    std::ostringstream out;
    // The int cast drops any fraction; a float prints with the stream's default six digits, so
    // 0.01f widened to double still reads 0.01.
    if (kind == SettingKind::Integer)
        out << static_cast<int>(bound);
    else
        out << static_cast<float>(bound);
    return out.str();
}

} // namespace MainGame::Settings
