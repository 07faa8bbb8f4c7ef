#pragma once
// Time: the frame clock shared by the whole game. The application advances it once per frame; game code reads
// it. Scaled values follow the time scale (0 freezes game time, scaled waits, physics and growth).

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
    static float TimeScale() { return timeScale; }
    static void SetTimeScale(float scale) { timeScale = scale < 0.0f ? 0.0f : scale; }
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
    static inline float timeScale = 1.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline int targetFrameRate = -1;
    static inline std::uint64_t frameCount = 0;
};

} // namespace Engine
