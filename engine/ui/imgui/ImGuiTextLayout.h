#pragma once
// ImGuiTextLayout: places the runs of a (possibly marked-up) text as drawable pieces: each piece is a span of
// plain text with its font bake, pixel size, colour and top-left position. Lines break at '\n'; runs of
// different sizes on one line share a baseline; the block is centred vertically in its box and aligned
// left, centre or right. Markup tags never become pieces (TextMarkup decides what is a tag).
// Coordinates are ImGui's: pixels from the top left, y down.

#include "engine/core/Color.h"
#include "engine/ui/Text.h"
#include "engine/ui/imgui/ImGuiFonts.h"

#include <imgui.h>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct TextPiece {
    std::string text;
    ImFont* font = nullptr;
    float pixels = 0.0f;
    Color color;
    ImVec2 position; ///< top left of the piece's line box
};

struct TextStyle {
    float pixels = 28.0f; ///< base size in screen pixels (markup sizes are scaled alike)
    float scale = 1.0f;   ///< reference pixels to screen pixels, applied to markup sizes
    Color color = Color::White();
    bool bold = false;
    bool rich = true;
    TextAlignment alignment = TextAlignment::Center;
};

class ImGuiTextLayout {
public:
    /// Lays `text` out in the box with centre `centre` and half size `halfSize`.
    static std::vector<TextPiece> Layout(const ImGuiFonts& fonts, std::string_view text,
                                         const TextStyle& style, ImVec2 centre, ImVec2 halfSize);
};

} // namespace Engine
