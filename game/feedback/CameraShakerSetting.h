#pragma once
// CameraShakerSetting: the strength of the camera shake on an explosion (CameraShaker::Setting). A shake
// lasts about ShakeDuration / DecreaseFactor seconds. Read-only while the game runs; nothing validates it.

#include "game/settings/SettingField.h"

namespace MainGame::Feedback {

class CameraShakerSetting {
public:
    CameraShakerSetting() = default;

    /// Starting value of the shake budget.
    float ShakeDuration() const { return shakeDuration; }
    /// Radius of the random camera offset, in world units.
    float ShakeAmount() const { return shakeAmount; }
    /// Budget units used per second of frame time.
    float DecreaseFactor() const { return decreaseFactor; }

    /// The record's values in the settings file, in the order they are read (see SettingField).
    static constexpr auto Fields() {
        using Settings::Field;
        return std::array{
            Field("shakeDuration", &CameraShakerSetting::shakeDuration, 0.0f, 100.0f,
                  "starting value of the shake budget"),
            Field("shakeAmount", &CameraShakerSetting::shakeAmount, 0.0f, 100.0f,
                  "radius of the random camera offset, in world units"),
            Field("decreaseFactor", &CameraShakerSetting::decreaseFactor, 0.0f, 100.0f,
                  "budget used per second of frame time"),
        };
    }

private:
    float shakeDuration = 0.1f;
    float shakeAmount = 0.2f;
    float decreaseFactor = 0.3f;
};

} // namespace MainGame::Feedback
