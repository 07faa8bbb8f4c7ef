#pragma once
// SettingField: one value of a settings record as the settings file knows it: its name there, the record's
// member that holds it, the numbers it may take, and what it means.
//
// Every record lists its values once, in a `static constexpr auto Fields()` table beside its fields (see
// game/balls/BallSetting.h). That table is all there is: ReadFields() reads a record from its object in the
// settings file by it, the README's table of bounds is printed from it, the robustness tests damage every
// value it lists, and the report's sweep finds a value's kind in it. A new value is one line of a table.
//
// A bounded number read outside its bounds is clamped into them (with a warning); other values are used as
// read or keep their default (see SettingReader for the messages).

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

namespace MainGame::Settings {

/// What a value of the settings file is, for the code that works on every value without its type.
enum class SettingKind {
    Integer,        ///< a whole number
    Number,         ///< a number
    Vector2,        ///< an array of two numbers
    Vector3,        ///< an array of three numbers
    Color,          ///< an array of three or four numbers, or a colour name / "#RRGGBB[AA]"
    AnimationCurve, ///< an array of keys, or "linear" / "easeInOut"
    ForceMode,      ///< one of ForceModeNames
};

/// The names of Engine::ForceMode in the settings file, in the order messages list them.
inline constexpr std::array<std::string_view, 4> ForceModeNames = {"Force", "Impulse", "VelocityChange",
                                                                   "Acceleration"};
/// The mode each of ForceModeNames stands for.
inline constexpr std::array<Engine::ForceMode, 4> ForceModeValues = {
    Engine::ForceMode::Force, Engine::ForceMode::Impulse, Engine::ForceMode::VelocityChange,
    Engine::ForceMode::Acceleration};

template <class Record> struct SettingField {
    using Member =
        std::variant<int Record::*, float Record::*, Engine::Vector2 Record::*, Engine::Vector3 Record::*,
                     Engine::Color Record::*, Engine::AnimationCurve Record::*, Engine::ForceMode Record::*>;

    std::string_view name; ///< as in the settings file ("explosiveLimit")
    Member member;         ///< where the record keeps it
    bool bounded = false;  ///< only a number is bounded
    double min = 0;        ///< exactly the bound as the member's type holds it (an int or a float)
    double max = 0;
    std::string_view description; ///< what the value means, in a few words

    constexpr SettingKind Kind() const { return static_cast<SettingKind>(member.index()); }
};

/// A value without bounds.
template <class Record, class Value>
constexpr SettingField<Record> Field(std::string_view name, Value Record::*member,
                                     std::string_view description) {
    return {name, member, false, 0, 0, description};
}

/// A number bounded to min to max, both included.
template <class Record, class Value>
requires std::is_same_v<Value, int> || std::is_same_v<Value, float>
constexpr SettingField<Record> Field(std::string_view name, Value Record::*member,
                                     std::type_identity_t<Value> min, std::type_identity_t<Value> max,
                                     std::string_view description) {
    return {name, member, true, static_cast<double>(min), static_cast<double>(max), description};
}

/// A record's table holds each name and each member once, and sensible bounds: checked when the record's
/// reader is compiled.
template <class Record, std::size_t N>
constexpr bool WellFormed(const std::array<SettingField<Record>, N>& fields) {
    for (std::size_t i = 0; i < N; ++i) {
        if (fields[i].name.empty() || (fields[i].bounded && fields[i].min > fields[i].max))
            return false;
        if (fields[i].bounded && fields[i].Kind() != SettingKind::Integer &&
            fields[i].Kind() != SettingKind::Number)
            return false;
        for (std::size_t j = 0; j < i; ++j)
            if (fields[j].name == fields[i].name || fields[j].member == fields[i].member)
                return false;
    }
    return true;
}

} // namespace MainGame::Settings
