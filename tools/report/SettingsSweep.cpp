#include "tools/report/SettingsSweep.h"

#include <algorithm>

namespace Tools::Report {

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

/// The value tried, read as the setting's kind.
std::optional<nlohmann::json> ValueOfKind(const nlohmann::json& kind, const std::string& text) {
    if (kind.is_string())
        return nlohmann::json(text);
    const nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    if (kind.is_boolean())
        return value.is_boolean() ? std::optional(value) : std::nullopt;
    if (kind.is_number_integer() || kind.is_number_unsigned())
        return value.is_number_integer() || value.is_number_unsigned() ? std::optional(value) : std::nullopt;
    if (kind.is_number())
        return value.is_number() ? std::optional(value) : std::nullopt;
    // A list (a curve, a range) is swept as a whole list of the same length.
    if (kind.is_array())
        return value.is_array() && value.size() == kind.size() ? std::optional(value) : std::nullopt;
    return std::nullopt;
}

const char* KindName(const nlohmann::json& kind) {
    if (kind.is_boolean())
        return "true or false";
    if (kind.is_number_integer() || kind.is_number_unsigned())
        return "a whole number";
    if (kind.is_number())
        return "a number";
    if (kind.is_array())
        return "a list of the same length";
    return "text";
}

} // namespace

std::optional<SweepAxis> ParseSweep(const std::string& text, std::string& error) {
    const std::size_t equals = text.find('=');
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
        depth += c == '[' ? 1 : c == ']' ? -1 : 0;
        if (c == ',' && depth == 0) {
            axis.values.push_back(value);
            value.clear();
        } else {
            value += c;
        }
    }
    axis.values.push_back(value);
    for (std::size_t i = 0; i < axis.values.size(); ++i) {
        if (axis.values[i].empty()) {
            error = "--sweep " + axis.name + ": an empty value in '" + text + "'";
            return std::nullopt;
        }
        if (std::find(axis.values.begin(), axis.values.begin() + static_cast<std::ptrdiff_t>(i),
                      axis.values[i]) != axis.values.begin() + static_cast<std::ptrdiff_t>(i)) {
            error = "--sweep " + axis.name + ": the value " + axis.values[i] + " is given twice";
            return std::nullopt;
        }
    }
    return axis;
}

std::optional<nlohmann::json> SweptSettings(const nlohmann::json& base, const nlohmann::json& shipped,
                                            const std::vector<std::pair<std::string, std::string>>& point,
                                            std::string& error) {
    nlohmann::json settings = base.is_object() ? base : nlohmann::json::object();
    for (const auto& [name, text] : point) {
        const std::vector<std::string> keys = Split(name, '.');
        const nlohmann::json* kind = &shipped;
        for (const std::string& key : keys) {
            if (!kind->is_object() || !kind->contains(key)) {
                error = "--sweep: the settings have no value named '" + name + "'";
                return std::nullopt;
            }
            kind = &(*kind)[key];
        }
        if (kind->is_object()) {
            error = "--sweep: '" + name + "' is a group of settings, not one value";
            return std::nullopt;
        }
        const auto value = ValueOfKind(*kind, text);
        if (!value) {
            error = "--sweep " + name + ": '" + text + "' is not " + KindName(*kind);
            return std::nullopt;
        }
        nlohmann::json* at = &settings;
        for (std::size_t k = 0; k + 1 < keys.size(); ++k) {
            if (!at->contains(keys[k]) || !(*at)[keys[k]].is_object())
                (*at)[keys[k]] = nlohmann::json::object();
            at = &(*at)[keys[k]];
        }
        (*at)[keys.back()] = *value;
    }
    return settings;
}

} // namespace Tools::Report
