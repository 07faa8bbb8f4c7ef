#pragma once
// UiBackend: draws the overlay's widgets after the 3D scene. The ImGui backend draws in the window; the
// null backend (headless runs, tests) draws nothing.

namespace Engine {

class Scene;

class UiBackend {
public:
    virtual ~UiBackend() = default;
    virtual void Draw(Scene& scene) = 0;
};

class NullUiBackend final : public UiBackend {
public:
    void Draw(Scene&) override {}
};

} // namespace Engine
