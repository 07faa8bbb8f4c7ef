#pragma once
// CameraShakerSetting: the strength of the camera shake on an explosion (CameraShaker::Setting). A shake
// lasts about ShakeDuration / DecreaseFactor seconds. Read-only while the game runs; nothing validates it.

namespace MainGame::Settings {
class SettingReader;
}

namespace MainGame::Feedback {

class CameraShakerSetting {
public:
    CameraShakerSetting() = default;

    /// Starting value of the shake budget (authored 0 to 100).
    float ShakeDuration() const { return shakeDuration; }
    /// Radius of the random camera offset, in world units (authored 0 to 100).
    float ShakeAmount() const { return shakeAmount; }
    /// Budget units used per second of frame time (authored 0 to 100).
    float DecreaseFactor() const { return decreaseFactor; }

    void Read(Settings::SettingReader& reader);

private:
    float shakeDuration = 0.1f;
    float shakeAmount = 0.2f;
    float decreaseFactor = 0.3f;
};

} // namespace MainGame::Feedback
