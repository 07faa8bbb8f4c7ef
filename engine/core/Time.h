#pragma once
// Time: the frame clock shared by the whole game. The application advances it once per frame; game code reads
// it. Scaled values follow the time scale (0 freezes game time, scaled waits, physics and growth).
//
// Time owns the time scale. Whatever stops the game (the player's pause, the application going away, a
// dialog, a paused replay) holds it for its reason and releases that reason; the scale is 0 while any reason
// holds and the running scale otherwise (TimeHolds has the rule). Nobody else writes a 0 or a 1 over it.

#include "engine/core/TimeHolds.h"

#include <cstdint>

namespace Engine {

class Time {
public:
    /// Scaled duration of the current frame, in seconds.
    static float DeltaTime() { return deltaTime; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime; }
    /// Scaled seconds since the application started.
    static double GameTime() { return gameTime; }
    static double UnscaledTime() { return unscaledTime; }
    /// The scale game time runs at this frame: 0 while held, else the running scale.
    static float TimeScale() { return holds.Scale(runningScale); }
    /// The scale time runs at when nothing holds it (1 by default; tests and fast replays change it).
    static float RunningTimeScale() { return runningScale; }
    static void SetTimeScale(float scale) { runningScale = scale < 0.0f ? 0.0f : scale; }
    /// Holds game time still for `reason` until Release(reason).
    static void Hold(TimeHold reason) { holds.Hold(reason); }
    static void Release(TimeHold reason) { holds.Release(reason); }
    static void SetHeld(TimeHold reason, bool held) { holds.Set(reason, held); }
    static bool IsHeld(TimeHold reason) { return holds.IsHeld(reason); }
    /// Scaled seconds per physics step.
    static float FixedDeltaTime() { return fixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds) { fixedDeltaTime = seconds; }
    /// Frame-rate cap in frames per second; -1 leaves the platform's own rate.
    static int TargetFrameRate() { return targetFrameRate; }
    static void SetTargetFrameRate(int fps) { targetFrameRate = fps; }
    /// Number of the frame being run, from 1.
    static std::uint64_t FrameCount() { return frameCount; }

    /// Used by the frame loop: starts frame n with the given real frame duration.
    static void BeginFrame(float unscaledSeconds);
    /// Back to the state of a freshly started application.
    static void Reset();

private:
    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline double gameTime = 0.0;
    static inline double unscaledTime = 0.0;
    static inline float runningScale = 1.0f;
    static inline TimeHolds holds;
    static inline float fixedDeltaTime = 0.02f;
    static inline int targetFrameRate = -1;
    static inline std::uint64_t frameCount = 0;
};

} // namespace Engine
