/*
 * Builds the GL renderer and the widget backend, hands both to the application only once both
 * work, and then keeps sizes and frames in step. StartOnScreen comes first, as the other two
 * functions use what it sets up.
 */
#include "engine/window/ScreenStart.h"

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/imgui/ImGuiUiBackend.h"

#include <memory>

namespace Engine {

GlRenderBackend* StartOnScreen(Application& app, int width, int height, int samples, std::string_view driver,
                               std::string& error) {
    // The widgets' fonts are made while the driver compiles the renderer's shaders.
    auto renderer = std::make_unique<GlRenderBackend>();
    renderer->Begin(width, height, samples);
    auto ui = std::make_unique<ImGuiUiBackend>();
    const bool uiReady = ui->Initialize();
    // Finish runs even when the widgets failed, so a driver error is the one reported if both
    // fail. Returning here destroys both local backends and leaves the application's own in place.
    if (!renderer->Finish()) {
        error = "the " + std::string(driver) + " driver failed: " + renderer->Error();
        return nullptr;
    }
    if (!uiReady) {
        error = ui->Error();
        return nullptr;
    }
    // Taken before the move, which leaves the unique_ptr null.
    GlRenderBackend* gl = renderer.get();
    app.SetRenderer(std::move(renderer));
    app.SetUi(std::move(ui));
    Screen::SetSize(width, height);
    return gl;
}

void FollowDrawableSize(Application& app, GlRenderBackend& gl, int width, int height) {
    Screen::SetSize(width, height);
    app.PlatformResize(width, height);
    gl.Resize(width, height);
}

void RunShownFrame(Application& app, const std::function<int()>& runFrames, bool fixedStep, double seconds) {
    // A count of 0 from runFrames means nothing advanced, so the scene is only redrawn.
    if (!runFrames)
        app.RunFrame(static_cast<float>(fixedStep ? app.FixedFrameDuration() : seconds));
    else if (runFrames() == 0)
        app.Redraw();
}

} // namespace Engine
