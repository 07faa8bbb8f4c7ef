#pragma once
// ForceLineSetting: the length limits of the force line (ForceLine::Setting). Validate() runs whenever the
// settings asset is loaded; otherwise read-only while the game runs.

namespace MainGame::Settings {
class SettingReader;
}

namespace MainGame::Board {

class ForceLineSetting {
public:
    ForceLineSetting() = default;
    virtual ~ForceLineSetting() = default;
    ForceLineSetting(const ForceLineSetting&) = default;
    ForceLineSetting& operator=(const ForceLineSetting&) = default;

    /// Shortest line: lower bound of the drag length used as the line's y scale (authored 0 to 100).
    float MinSizeClamp() const { return minSizeClamp; }
    /// Longest line: upper bound (authored 0 to 100).
    float MaxSizeClamp() const { return maxSizeClamp; }

    /// Clamps MinSizeClamp into 0 to MaxSizeClamp.
    virtual void Validate();
    void Read(Settings::SettingReader& reader);

private:
    float minSizeClamp = 0.0f;
    float maxSizeClamp = 5.0f;
};

} // namespace MainGame::Board
