#pragma once
// ForceLineSetting: the length limits of the force line (ForceLine::Setting). Validate() runs whenever the
// settings asset is loaded; otherwise read-only while the game runs.

#include "game/settings/SettingField.h"

namespace MainGame::Board {

class ForceLineSetting {
public:
    ForceLineSetting() = default;
    virtual ~ForceLineSetting() = default;
    ForceLineSetting(const ForceLineSetting&) = default;
    ForceLineSetting& operator=(const ForceLineSetting&) = default;

    /// Shortest line: lower bound of the drag length used as the line's y scale.
    float MinSizeClamp() const { return minSizeClamp; }
    /// Longest line: upper bound.
    float MaxSizeClamp() const { return maxSizeClamp; }

    /// Clamps MinSizeClamp into 0 to MaxSizeClamp.
    virtual void Validate();
    /// The record's values in the settings file, in the order they are read (see SettingField).
    static constexpr auto Fields() {
        using Settings::Field;
        return std::array{
            Field("minSizeClamp", &ForceLineSetting::minSizeClamp, 0.0f, 100.0f, "shortest force line"),
            Field("maxSizeClamp", &ForceLineSetting::maxSizeClamp, 0.0f, 100.0f, "longest force line"),
        };
    }

private:
    float minSizeClamp = 0.0f;
    float maxSizeClamp = 5.0f;
};

} // namespace MainGame::Board
