/*
 * Turns a sweep argument into a named axis of values to try, and lays one chosen combination of
 * values over a base settings object. The two steps are separate: parsing the argument only cuts
 * up text, and a value's name and kind are checked when a combination is applied, against the
 * table of known settings. That table gives each setting its group, name and kind, and the kind
 * decides which JSON forms the text may take. Both steps report bad input by filling the caller's
 * error string and returning nothing; on success they leave that string as it was.
 */
#include "tools/report/SettingsSweep.h"

#include "engine/core/Color.h"
#include "game/settings/GamePlaySetting.h"

#include <algorithm>

namespace Tools::Report {

namespace {

using MainGame::Settings::SettingKind;

// The size is compared as well as the element types, so [1,2,3] is no match for a count of 2. A
// discarded parse result is not an array and fails at the first test.
bool Numbers(const nlohmann::json& value, std::size_t count) {
    return value.is_array() && value.size() == count &&
           std::all_of(value.begin(), value.end(), [](const nlohmann::json& n) { return n.is_number(); });
}

/// The value tried, read as the setting's kind; nothing when it is not one.
std::optional<nlohmann::json> ValueOfKind(SettingKind kind, const std::string& text) {
    // With exceptions turned off, text that is not JSON gives a discarded value that fails each
    // type test below. Bare words such as linear therefore reach the cases that compare the raw
    // text.
    const nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    switch (kind) {
    case SettingKind::Integer:
        // A number written with a fraction is refused even when it is whole: 2 passes, 2.0 does
        // not.
        return value.is_number_integer() || value.is_number_unsigned() ? std::optional(value) : std::nullopt;
    case SettingKind::Number:
        return value.is_number() ? std::optional(value) : std::nullopt;
    case SettingKind::Vector2:
        return Numbers(value, 2) ? std::optional(value) : std::nullopt;
    case SettingKind::Vector3:
        return Numbers(value, 3) ? std::optional(value) : std::nullopt;
    case SettingKind::Color: {
        if (Numbers(value, 3) || Numbers(value, 4))
            return value;
        // Needed only as the output of TryParse; the setting keeps the colour as the text given.
        Engine::Color named;
        return Engine::Color::TryParse(text, named) ? std::optional(nlohmann::json(text)) : std::nullopt;
    }
    case SettingKind::AnimationCurve:
        // Any array passes here; the keys inside it are not checked.
        if (value.is_array())
            return value;
        return text == "linear" || text == "easeInOut" ? std::optional(nlohmann::json(text)) : std::nullopt;
    case SettingKind::ForceMode:
        return std::find(MainGame::Settings::ForceModeNames.begin(), MainGame::Settings::ForceModeNames.end(),
                         text) != MainGame::Settings::ForceModeNames.end()
                   ? std::optional(nlohmann::json(text))
                   : std::nullopt;
    }
    return std::nullopt;
}

std::string KindName(SettingKind kind) {
    switch (kind) {
    case SettingKind::Integer:
        return "a whole number";
    case SettingKind::Number:
        return "a number";
    case SettingKind::Vector2:
        return "a list of 2 numbers";
    case SettingKind::Vector3:
        return "a list of 3 numbers";
    case SettingKind::Color:
        return "a colour (a list of 3 or 4 numbers, or a colour name)";
    case SettingKind::AnimationCurve:
        return "a curve (a list of keys, linear or easeInOut)";
    case SettingKind::ForceMode: {
        std::string names;
        for (const std::string_view name : MainGame::Settings::ForceModeNames)
            names.append(names.empty() ? "" : ", ").append(name);
        return "one of " + names;
    }
    }
    return "a value";
}

} // namespace

std::optional<SweepAxis> ParseSweep(const std::string& text, std::string& error) {
    const std::size_t equals = text.find('=');
    // The split is at the first equals sign, so a later one belongs to the values. The npos test
    // must come first, as the others do arithmetic on the position.
    if (equals == std::string::npos || equals == 0 || equals + 1 == text.size()) {
        error = "--sweep needs NAME=V1,V2,... (a settings value and the values to try), not '" + text + "'";
        return std::nullopt;
    }
    SweepAxis axis;
    axis.name = text.substr(0, equals);
    // A list value ("[1,2]") holds commas of its own: values split at the commas outside brackets.
    std::string value;
    int depth = 0;
    for (const char c : text.substr(equals + 1)) {
        // Depth counts nested brackets: 1,[2,3] gives the values 1 and [2,3], while [[0,0],[1,1]]
        // stays whole.
        depth += c == '[' ? 1 : c == ']' ? -1 : 0;
        if (c == ',' && depth == 0) {
            axis.values.push_back(value);
            value.clear();
        } else {
            value += c;
        }
    }
    // No comma follows the last value, so it is added here; after a trailing comma it is empty and
    // is refused below.
    axis.values.push_back(value);
    for (std::size_t i = 0; i < axis.values.size(); ++i) {
        if (axis.values[i].empty()) {
            error = "--sweep " + axis.name + ": an empty value in '" + text + "'";
            return std::nullopt;
        }
        // Only the values before this one are searched, and as text: 1 and 1.0 count as different.
        if (std::find(axis.values.begin(), axis.values.begin() + static_cast<std::ptrdiff_t>(i),
                      axis.values[i]) != axis.values.begin() + static_cast<std::ptrdiff_t>(i)) {
            error = "--sweep " + axis.name + ": the value " + axis.values[i] + " is given twice";
            return std::nullopt;
        }
    }
    return axis;
}

std::optional<nlohmann::json> SweptSettings(const nlohmann::json& base,
                                            const std::vector<std::pair<std::string, std::string>>& point,
                                            std::string& error) {
    // Works on a copy, so the base can serve for further combinations.
    nlohmann::json settings = base.is_object() ? base : nlohmann::json::object();
    for (const auto& entry : point) {
        // Named, not bound: a lambda cannot capture a structured binding with every compiler of the web
        // build.
        const std::string& name = entry.first;
        const std::string& text = entry.second;
        const auto values = MainGame::Settings::GamePlaySetting::Values();
        const auto info =
            std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.Path() == name; });
        if (info == values.end()) {
            // Tells a group's name apart from an unknown one, only to give a more useful message.
            const bool record =
                std::any_of(values.begin(), values.end(), [&](const auto& v) { return v.record == name; });
            error = record ? "--sweep: '" + name + "' is a group of settings, not one value"
                           : "--sweep: the settings have no value named '" + name + "'";
            return std::nullopt;
        }
        const auto value = ValueOfKind(info->kind, text);
        if (!value) {
            error = "--sweep " + name + ": '" + text + "' is not " + KindName(info->kind);
            return std::nullopt;
        }
        // Indexing adds a missing group as null, which the next test turns into an object; an
        // existing group keeps its other values.
        nlohmann::json& record = settings[std::string(info->record)];
        if (!record.is_object())
            record = nlohmann::json::object();
        record[std::string(info->name)] = *value;
    }
    return settings;
}

} // namespace Tools::Report
