/*
 * Advances the clock once per frame: at scale 0.5, a 0.02 s frame adds 0.02 to unscaledTime and
 * 0.01 to gameTime.
 */
#include "engine/core/Time.h"

namespace Engine {

void Time::BeginFrame(float unscaledSeconds) {
    ++frameCount;
    unscaledDeltaTime = unscaledSeconds;
    deltaTime = unscaledSeconds * TimeScale();
    unscaledTime += unscaledSeconds;
    gameTime += deltaTime;
}

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0.0f;
    gameTime = unscaledTime = 0.0;
    runningScale = 1.0f;
    holds.Clear();
    fixedDeltaTime = 0.02f;
    targetFrameRate = -1;
    frameCount = 0;
}

} // namespace Engine
