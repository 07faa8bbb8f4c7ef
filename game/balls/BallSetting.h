#pragma once
// BallSetting: the tuning values shared by every ball (Ball::Setting). One instance lives in the settings
// asset; every ball points at it. Read-only while the game runs.

#include "engine/core/AnimationCurve.h"
#include "game/settings/SettingField.h"

namespace MainGame::Balls {

class BallSetting {
public:
    BallSetting() = default;

    /// Score at which a ball explodes after a fusion.
    int ExplosiveLimit() const { return explosiveLimit; }
    /// Share of the absorbed ball's scale that the survivor of a fusion grows by.
    float FuseSizeMultiplier() const { return fuseSizeMultiplier; }
    /// Seconds a Move lasts.
    float MoveTime() const { return moveTime; }
    /// Progress of a Move over its elapsed fraction 0 to 1. Empty unless authored: a Move then goes at an
    /// even pace (progress = fraction), and loading a settings file without one warns.
    const Engine::AnimationCurve& MoveAnimationCurve() const { return moveAnimationCurve; }
    /// Seconds a growth lasts.
    float IncreaseSizeTime() const { return increaseSizeTime; }

    /// The record's values in the settings file, in the order they are read (see SettingField).
    static constexpr auto Fields() {
        using Settings::Field;
        return std::array{
            Field("explosiveLimit", &BallSetting::explosiveLimit, 1, 100,
                  "score at which a ball explodes after a fusion"),
            Field("fuseSizeMultiplier", &BallSetting::fuseSizeMultiplier, 0.01f, 1.0f,
                  "share of the absorbed ball's scale the survivor grows by"),
            Field("moveTime", &BallSetting::moveTime, 0.5f, 5.0f,
                  "seconds a ball takes from the ammunition box to the barrel"),
            Field("moveAnimationCurve", &BallSetting::moveAnimationCurve,
                  "progress of that move over its elapsed fraction"),
            Field("increaseSizeTime", &BallSetting::increaseSizeTime, 0.1f, 5.0f, "seconds a growth lasts"),
        };
    }

private:
    int explosiveLimit = 5;
    float fuseSizeMultiplier = 0.1f;
    float moveTime = 1.0f;
    Engine::AnimationCurve moveAnimationCurve;
    float increaseSizeTime = 0.5f;
};

} // namespace MainGame::Balls
