#pragma once
// ImGuiUiBackend: draws the overlay's widgets (texts with their markup, images, buttons) with Dear ImGui's
// draw lists over the rendered scene, into whatever framebuffer is bound (the renderer's, before it
// presents). ImGui takes no input here: the pointer reaches widgets through the engine's event system, as
// in a headless run, so buttons behave the same with or without a window.
//
// Needs the GL context current from Initialize() to destruction. One instance at a time (ImGui's context).

#include "engine/ui/UiBackend.h"
#include "engine/ui/imgui/ImGuiFonts.h"

#include <string>

struct ImGuiContext;
struct ImDrawList;

namespace Engine {

class Widget;

class ImGuiUiBackend final : public UiBackend {
public:
    ImGuiUiBackend() = default;
    ~ImGuiUiBackend() override;
    ImGuiUiBackend(const ImGuiUiBackend&) = delete;
    ImGuiUiBackend& operator=(const ImGuiUiBackend&) = delete;

    /// Creates the ImGui context, bakes the fonts and the GL objects; false (with Error()) on failure.
    bool Initialize();
    const std::string& Error() const { return error; }
    void Draw(Scene& scene) override;
    const ImGuiFonts& Fonts() const { return fonts; }

private:
    void DrawWidget(ImDrawList& list, Widget& widget);

    ImGuiContext* context = nullptr;
    bool rendererReady = false;
    ImGuiFonts fonts;
    std::string error;
};

} // namespace Engine
