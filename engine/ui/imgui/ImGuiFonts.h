#pragma once
// ImGuiFonts: DejaVu Sans (regular and bold) baked into an ImGui font atlas at a ladder of pixel sizes, so
// text of any size is drawn from the nearest larger bake and stays sharp. Without the font files the
// atlas falls back to ImGui's built-in font (readable, not pretty) and Loaded() says so.

#include <array>
#include <filesystem>
#include <imgui.h>

namespace Engine {

class ImGuiFonts {
public:
    /// Bake sizes in pixels, each about 1.5 times the one before.
    static constexpr std::array<float, 6> Sizes{16.0f, 24.0f, 36.0f, 54.0f, 80.0f, 120.0f};

    /// Adds the fonts to `atlas` (and builds it). The directory holds DejaVuSans.ttf and DejaVuSans-Bold.ttf.
    void Load(ImFontAtlas& atlas,
              const std::filesystem::path& directory = "/usr/share/fonts/truetype/dejavu");
    bool Loaded() const { return loaded; }
    /// The bake to draw `pixels`-high text with: the smallest at least that size, else the largest.
    ImFont* Pick(bool bold, float pixels) const;

private:
    std::array<ImFont*, Sizes.size()> regular{};
    std::array<ImFont*, Sizes.size()> bold{};
    bool loaded = false;
};

} // namespace Engine
