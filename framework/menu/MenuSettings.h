#pragma once
// MenuSettings: the player's comfort settings that are not sound: reduced motion (no camera shake) and
// symbols on balls (a shape per colour, for players who tell colours apart poorly), and vibration (a buzz on
// merges and explosions, where the device has a motor). Persisted in the preference store ("REDUCED_MOTION",
// "BALL_SYMBOLS", 1 = on, off by default; "VIBRATION", on by default) and saved when changed.
// Sound and music switches live in the SoundManager.

#include "engine/core/Event.h"

namespace Framework {

class MenuSettings {
public:
    static constexpr const char* ReducedMotionKey = "REDUCED_MOTION";

    static bool ReducedMotion();
    static void SetReducedMotion(bool on);
    /// Raised with the new value after it changed.
    static inline Engine::Event<bool> OnReducedMotionChanged;

    static constexpr const char* VibrationKey = "VIBRATION";

    /// The player's switch.
    static bool Vibration();
    static void SetVibration(bool on);
    /// Whether the game buzzes: the switch is on and motion is not reduced.
    static bool Vibrates() { return Vibration() && !ReducedMotion(); }

    static constexpr const char* SymbolsOnBallsKey = "BALL_SYMBOLS";

    static bool SymbolsOnBalls();
    static void SetSymbolsOnBalls(bool on);
    /// Raised with the new value after it changed.
    static inline Engine::Event<bool> OnSymbolsOnBallsChanged;
};

} // namespace Framework
