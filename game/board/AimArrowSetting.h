#pragma once
// AimArrowSetting: the look of the aim arrow (AimArrow::Setting). Read-only while the game runs; nothing
// validates it.

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "game/settings/SettingField.h"

namespace MainGame::Board {

class AimArrowSetting {
public:
    AimArrowSetting() = default;

    /// Degrees added to the measured aim angle, matching the direction the arrow picture points.
    float AngleOffset() const { return angleOffset; }
    /// Reference direction from which the aim angle is measured.
    Engine::Vector3 Axis() const { return axis; }
    /// Tint of the arrow picture.
    Engine::Color ShootableColor() const { return shootableColor; }
    /// Carried for the arrow; no step applies it.
    Engine::Color DisableColor() const { return disableColor; }

    /// The record's values in the settings file, in the order they are read (see SettingField).
    static constexpr auto Fields() {
        using Settings::Field;
        return std::array{
            Field("angleOffset", &AimArrowSetting::angleOffset, "degrees added to the measured aim angle"),
            Field("axis", &AimArrowSetting::axis, "direction the aim angle is measured from"),
            Field("shootableColor", &AimArrowSetting::shootableColor, "tint of the arrow"),
            Field("disableColor", &AimArrowSetting::disableColor,
                  "carried for the arrow; no step applies it"),
        };
    }

private:
    float angleOffset = -90.0f;
    Engine::Vector3 axis{1.0f, 0.0f, 0.0f};
    Engine::Color shootableColor = Engine::Color::White();
    Engine::Color disableColor = Engine::Color::White();
};

} // namespace MainGame::Board
