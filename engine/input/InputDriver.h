#pragma once
// InputDriver: drives the pointer and keys from code, for tests and the autoplay player. Events are queued
// and take effect at the start of the next frame, as the platform's would. World points are turned into
// screen points through the main camera.

#include "engine/app/Application.h"

namespace Engine {

class InputDriver {
public:
    explicit InputDriver(Application& application) : app(&application) {}

    void Press(const Vector2& screen, int pointerId = 0) { app->Events().PushPointerDown(pointerId, screen); }
    void Move(const Vector2& screen, int pointerId = 0) { app->Events().PushPointerMove(pointerId, screen); }
    void Release(const Vector2& screen, int pointerId = 0) { app->Events().PushPointerUp(pointerId, screen); }
    void Tap(const Vector2& screen, int pointerId = 0) {
        Press(screen, pointerId);
        Release(screen, pointerId);
    }
    void PressKey(Key key) {
        app->Events().PushKey(key, true);
        app->Events().PushKey(key, false);
    }

    /// The screen point of a world point seen by the main camera (the centre of the screen without one).
    static Vector2 ToScreen(const Vector3& world);
    void PressWorld(const Vector3& world, int pointerId = 0) { Press(ToScreen(world), pointerId); }
    void MoveWorld(const Vector3& world, int pointerId = 0) { Move(ToScreen(world), pointerId); }
    void ReleaseWorld(const Vector3& world, int pointerId = 0) { Release(ToScreen(world), pointerId); }

private:
    Application* app;
};

} // namespace Engine
