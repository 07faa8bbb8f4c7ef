#pragma once
// BallSetting: the tuning values shared by every ball (Ball::Setting). One instance lives in the settings
// asset; every ball points at it. Read-only while the game runs.

#include "engine/core/AnimationCurve.h"

namespace MainGame::Settings {
class SettingReader;
}

namespace MainGame::Balls {

class BallSetting {
public:
    BallSetting() = default;

    /// Score at which a ball explodes after a fusion (authored 1 to 100).
    int ExplosiveLimit() const { return explosiveLimit; }
    /// Share of the absorbed ball's scale that the survivor of a fusion grows by (authored 0.01 to 1).
    float FuseSizeMultiplier() const { return fuseSizeMultiplier; }
    /// Seconds a Move lasts (authored 0.5 to 5).
    float MoveTime() const { return moveTime; }
    /// Progress of a Move over its elapsed fraction 0 to 1. Empty unless authored: a Move then goes at an
    /// even pace (progress = fraction), and loading a settings file without one warns.
    const Engine::AnimationCurve& MoveAnimationCurve() const { return moveAnimationCurve; }
    /// Seconds a growth lasts (authored 0.1 to 5).
    float IncreaseSizeTime() const { return increaseSizeTime; }

    /// Fills the values the settings file holds; the others keep their defaults.
    void Read(Settings::SettingReader& reader);

private:
    int explosiveLimit = 5;
    float fuseSizeMultiplier = 0.1f;
    float moveTime = 1.0f;
    Engine::AnimationCurve moveAnimationCurve;
    float increaseSizeTime = 0.5f;
};

} // namespace MainGame::Balls
