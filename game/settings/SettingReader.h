#pragma once
// SettingReader: reads the values of one settings record from its object in the settings file.
//
// A record's Read() asks for each of its values by name. A value the object does not hold keeps the
// record's constructor default. A value that cannot be used (wrong type, wrong length, not one of the
// allowed names) keeps the default too, and writes one warning naming the file, the record and value,
// and what was wrong. A number outside the value's allowed range is clamped into it, with a warning.
// After the reads, WarnUnknownNames() writes one warning per name of the object that no read asked for
// (a misspelt value would otherwise be dropped in silence).
//
// ReadFields() reads a whole record by its table of values (SettingField): each value with the Read() of its
// kind, a bounded number within its bounds.

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"
#include "game/settings/SettingField.h"

#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace MainGame::Settings {

class SettingReader {
public:
    /// `object` is the record's JSON value (nullptr when the file has none); `file` and `record` name it in
    /// warnings. A value that is not an object is reported once and read as empty.
    SettingReader(std::string file, std::string record, const nlohmann::json* object);

    void Read(std::string_view name, int& value, int min = std::numeric_limits<int>::lowest(),
              int max = std::numeric_limits<int>::max());
    void Read(std::string_view name, float& value, float min = std::numeric_limits<float>::lowest(),
              float max = std::numeric_limits<float>::max());
    void Read(std::string_view name, bool& value);
    /// An array of three numbers.
    void Read(std::string_view name, Engine::Vector3& value);
    /// An array of two numbers.
    void Read(std::string_view name, Engine::Vector2& value);
    /// An array of four numbers (r, g, b, a) or three (alpha 1), or a colour name / "#RRGGBB[AA]".
    void Read(std::string_view name, Engine::Color& value);
    /// An array of keys, each [time, value] or [time, value, inTangent, outTangent] or an object with those
    /// names; or one of the names "linear" and "easeInOut" (from (0, 0) to (1, 1)).
    void Read(std::string_view name, Engine::AnimationCurve& value);
    /// One of ForceModeNames.
    void Read(std::string_view name, Engine::ForceMode& value);
    /// A string among `names`; `index` receives its position.
    void ReadChoice(std::string_view name, int& index, const std::vector<std::string_view>& names);

    void WarnUnknownNames() const;

    const std::string& File() const { return file; }
    const std::string& Record() const { return record; }

private:
    const nlohmann::json* Find(std::string_view name);
    void Warn(std::string_view name, const std::string& what) const;
    bool ReadFloats(std::string_view name, const nlohmann::json& json, float* out, std::size_t count);

    std::string file;
    std::string record;
    const nlohmann::json* object;
    std::set<std::string, std::less<>> asked;
};

/// Reads every value of `record` that its table (Record::Fields()) lists, in the table's order.
template <class Record> void ReadFields(Record& record, SettingReader& reader) {
    static constexpr auto fields = Record::Fields();
    static_assert(WellFormed(fields), "a record's table names each value and member once, min <= max");
    for (const auto& field : fields)
        std::visit(
            [&](auto member) {
                auto& value = record.*member;
                using Value = std::remove_reference_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, int> || std::is_same_v<Value, float>) {
                    if (field.bounded) {
                        reader.Read(field.name, value, static_cast<Value>(field.min),
                                    static_cast<Value>(field.max));
                        return;
                    }
                }
                reader.Read(field.name, value);
            },
            field.member);
}

} // namespace MainGame::Settings
