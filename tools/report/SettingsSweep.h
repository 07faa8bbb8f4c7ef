#pragma once
// SettingsSweep: one settings value tried at several values by a balancing report (--sweep NAME=V1,V2,…).
// A value is named by its path in the settings file ("ballSetting.explosiveLimit"); each value tried is a
// settings file of its own: the report's settings file (the shipped one when none is given) with that one
// value replaced.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Tools::Report {

struct SweepAxis {
    std::string name;                ///< the value's path in the settings file, keys joined by '.'
    std::vector<std::string> values; ///< as given, in the order given
};

/// Parses "NAME=V1,V2,…" (at least one value, none empty, none repeated); nothing and `error` otherwise.
std::optional<SweepAxis> ParseSweep(const std::string& text, std::string& error);

/// `base` with each (name, value) of `point` set. A name must be a value of the settings asset as the
/// records' tables name it (GamePlaySetting::Values()), and a value must be of its kind: a whole number for a
/// whole number, a number for a number, a list of as many numbers for a position or a range, a list or a name
/// for a colour or a curve, one of the names for a choice. Nothing and `error` (naming the value and why)
/// otherwise.
std::optional<nlohmann::json> SweptSettings(const nlohmann::json& base,
                                            const std::vector<std::pair<std::string, std::string>>& point,
                                            std::string& error);

} // namespace Tools::Report
