#pragma once
// RenderBackend: draws the scene once per frame, after the frame's tasks and before the end-of-frame tasks.
// The windowed backend draws through OpenGL; the null backend (headless runs, tests) draws nothing.

#include <filesystem>

namespace Engine {

class Scene;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Render(Scene& scene) = 0;
    /// Writes the last drawn frame as a PNG. False when the backend cannot (headless).
    virtual bool SaveScreenshot(const std::filesystem::path& file) {
        (void)file;
        return false;
    }
};

class NullRenderBackend final : public RenderBackend {
public:
    void Render(Scene&) override {}
};

} // namespace Engine
