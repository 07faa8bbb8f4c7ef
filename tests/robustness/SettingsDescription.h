#pragma once
// Every value of a settings asset as "record.value" -> text, so two assets can be compared value by value
// and a test can say exactly which values a damaged file changed. The values are those of the records' tables
// (GamePlaySetting::ForEachValue): a value its record's table leaves out is missing here too, and
// SettingsFileDamageTest checks the tables against the shipped file.

#include "game/settings/GamePlaySetting.h"

#include <cstdio>
#include <map>
#include <string>

namespace Tests {

using SettingsDescription = std::map<std::string, std::string>;

inline std::string Text(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
    return buffer;
}
inline std::string Text(int v) {
    return std::to_string(v);
}
inline std::string Text(const Engine::Vector2& v) {
    return Text(v.x) + " " + Text(v.y);
}
inline std::string Text(const Engine::Vector3& v) {
    return Text(v.x) + " " + Text(v.y) + " " + Text(v.z);
}
inline std::string Text(const Engine::Color& c) {
    return Text(c.r) + " " + Text(c.g) + " " + Text(c.b) + " " + Text(c.a);
}
inline std::string Text(const Engine::AnimationCurve& curve) {
    std::string text;
    for (const auto& k : curve.Keys()) {
        text += '[';
        for (const float v : {k.time, k.value, k.inTangent, k.outTangent})
            text.append(Text(v)).append(" ");
        text += ']';
    }
    return text;
}

inline std::string Text(Engine::ForceMode mode) {
    return Text(static_cast<int>(mode));
}

/// Every value the records' tables list, by its path in the settings file.
inline SettingsDescription Describe(const MainGame::Settings::GamePlaySetting& s) {
    SettingsDescription d;
    s.ForEachValue([&](const auto& record, const auto& field, const auto& value) {
        d[std::string(record.name) + "." + std::string(field.name)] = Text(value);
    });
    return d;
}

/// The names whose values differ between two descriptions.
inline std::vector<std::string> Differences(const SettingsDescription& a, const SettingsDescription& b) {
    std::vector<std::string> names;
    for (const auto& [name, value] : a)
        if (b.at(name) != value)
            names.push_back(name);
    return names;
}

} // namespace Tests
