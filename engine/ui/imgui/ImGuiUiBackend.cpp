/*
 * Draws the widgets through ImGui's background draw list, without any ImGui window. Initialize
 * creates the context, bakes the fonts and starts the OpenGL renderer, and must succeed before the
 * first Draw. Each Draw opens a frame, passes the widgets in their drawing order to DrawWidget,
 * which picks the drawing by type, and then renders the collected shapes. Widget rectangles come
 * in screen pixels with y up and are flipped once, at the start of DrawWidget; everything after
 * that has y down. Draw does not lay widgets out, so they appear where they stand.
 */
#include "engine/ui/imgui/ImGuiUiBackend.h"

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/gl/GlApi.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/imgui/ImGuiTextLayout.h"

#include <algorithm>
#include <backends/imgui_impl_opengl3.h>
#include <cmath>
#include <imgui.h>

namespace Engine {

namespace {

// Clamping comes first because IM_COL32 only shifts the values together: one above 255 would spill
// into the next channel. Rounding makes 0.5 into 128.
ImU32 ToImU32(const Color& c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

Color Shade(const Color& c, float factor) {
    return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
            std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
}

// Replaces the alpha rather than scaling it, so a caller that wants a fade passes the product with
// the old alpha.
Color WithAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

/// Screen pixels (y up) to ImGui's (y down).
ImVec2 ToImGui(const Vector2& p) {
    // With a screen 960 high, a y of 900 becomes 60.
    return {p.x, static_cast<float>(Screen::Height()) - p.y};
}

void DrawTextBlock(ImDrawList& list, const ImGuiFonts& fonts, std::string_view text, const TextStyle& style,
                   ImVec2 centre, ImVec2 half) {
    const auto pieces = ImGuiTextLayout::Layout(fonts, text, style, centre, half);
    for (const TextPiece& piece : pieces) {
        // A soft drop shadow keeps text readable over the bright board.
        const float offset = std::max(1.0f, piece.pixels * 0.045f);
        // Added before the piece so that it lies beneath. At 60 pixels the offset is 2.7, and the
        // alpha follows the piece's, so both fade together.
        list.AddText(piece.font, piece.pixels, ImVec2(piece.position.x + offset, piece.position.y + offset),
                     ToImU32(Color(0.0f, 0.0f, 0.0f, 0.35f * piece.color.a)), piece.text.c_str());
        list.AddText(piece.font, piece.pixels, piece.position, ToImU32(piece.color), piece.text.c_str());
    }
}

void DrawArrow(ImDrawList& list, ImVec2 c, ImVec2 h, float angle, ImU32 color) {
    // Pointing up (screen) before rotation: a head on top of a shaft.
    const ImVec2 local[7] = {{0.0f, -h.y},       {h.x, -h.y * 0.1f}, {h.x * 0.4f, -h.y * 0.1f},
                             {h.x * 0.4f, h.y},  {-h.x * 0.4f, h.y}, {-h.x * 0.4f, -h.y * 0.1f},
                             {-h.x, -h.y * 0.1f}};
    ImVec2 points[7];
    // With y down, a positive angle turns the points clockwise on the screen.
    const float s = std::sin(angle), co = std::cos(angle);
    for (int i = 0; i < 7; ++i)
        points[i] = ImVec2(c.x + local[i].x * co - local[i].y * s, c.y + local[i].x * s + local[i].y * co);
    // The outline is concave at the shoulders: draw the head and the shaft as two convex parts.
    const ImVec2 head[3] = {points[0], points[1], points[6]};
    // Both parts list their corners clockwise on the screen, the winding ImGui's anti-aliased
    // fills expect; keep that order when changing the outline.
    const ImVec2 shaft[4] = {points[2], points[3], points[4], points[5]};
    list.AddConvexPolyFilled(head, 3, color);
    list.AddConvexPolyFilled(shaft, 4, color);
}

void DrawImage(ImDrawList& list, const Image& image, ImVec2 c, ImVec2 h) {
    const Color color = image.GetColor();
    const ImU32 col = ToImU32(color);
    const ImVec2 min(c.x - h.x, c.y - h.y), max(c.x + h.x, c.y + h.y);
    // The shorter half side, so round shapes fit inside a rectangle that is not square.
    const float radius = std::min(h.x, h.y);
    switch (image.Shape()) {
    case ImageShape::Rectangle:
        list.AddRectFilled(min, max, col);
        break;
    case ImageShape::RoundedRectangle:
        list.AddRectFilled(min, max, col, radius * 0.5f);
        break;
    case ImageShape::Circle:
        list.AddCircleFilled(c, radius, col, 64);
        break;
    // ImGui centres a stroke on the radius it is given, so half the stroke is taken off. With a
    // radius of 100 and the default stroke of 20, the centre line is at 88 and the ring covers
    // about 78 to 98.
    case ImageShape::Ring: {
        const float scale = Widget::Scale() * std::abs(image.GetTransform().LossyScale().y);
        const float stroke =
            image.LineWidth() > 0.0f ? std::min(image.LineWidth() * scale, radius) : radius * 0.2f;
        // The stroke's outer edge stays just inside the picture's rectangle, whatever its width.
        list.AddCircle(c, radius * 0.98f - stroke * 0.5f, col, 64, stroke);
        break;
    }
    case ImageShape::Coin:
        // Painted from back to front: a dark rim, then a face moved up by 6% of the radius. At a
        // radius of 50 that leaves 2 pixels of rim above the face and 8 below, which reads as
        // thickness.
        list.AddCircleFilled(c, radius, ToImU32(Shade(color, 0.72f)), 48);
        list.AddCircleFilled(ImVec2(c.x, c.y - radius * 0.06f), radius * 0.9f, col, 48);
        list.AddCircle(ImVec2(c.x, c.y - radius * 0.06f), radius * 0.62f, ToImU32(Shade(color, 0.8f)), 48,
                       std::max(1.0f, radius * 0.1f));
        list.AddCircleFilled(ImVec2(c.x - radius * 0.35f, c.y - radius * 0.4f), radius * 0.16f,
                             ToImU32(WithAlpha(Color::White(), 0.55f * color.a)), 16);
        break;
    case ImageShape::Arrow: {
        // The sign flips because y does: a z rotation of 90 degrees gives -90 here, and the tip
        // that pointed up points left.
        const float angle = -image.GetTransform().EulerAngles().z * Math::Deg2Rad;
        DrawArrow(list, c, h, angle, col);
        break;
    }
    case ImageShape::Panel: {
        // Half the shorter half side, but at most 22 reference pixels, so large panels do not get
        // huge corners: at scale 2, a radius of 60 gives 30 and one of 200 gives 44.
        const float rounding = std::min(radius * 0.5f, 22.0f * Widget::Scale());
        // Three faint layers overlap, so the shadow is darkest next to the panel. At scale 1 they
        // reach 9, 6 and 3 pixels to the sides and twice that below; the top edge stays put.
        for (int i = 3; i >= 1; --i) {
            const float grow = static_cast<float>(i) * 3.0f * Widget::Scale();
            // A soft shadow that falls below the panel.
            list.AddRectFilled(ImVec2(min.x - grow, min.y), ImVec2(max.x + grow, max.y + grow * 2.0f),
                               ToImU32(Color(0.0f, 0.0f, 0.0f, 0.06f * color.a)), rounding + grow);
        }
        list.AddRectFilled(min, max, col, rounding);
        list.AddRect(min, max, ToImU32(WithAlpha(Color::White(), 0.18f * color.a)), rounding, 0,
                     std::max(1.0f, 2.0f * Widget::Scale()));
        break;
    }
    }
}

} // namespace

// The renderer keeps its state in the ImGui context, so it is shut down first, with that context
// current, and only if it had started. A context left by a failed Initialize is still destroyed.
ImGuiUiBackend::~ImGuiUiBackend() {
    if (!context)
        return;
    ImGui::SetCurrentContext(context);
    if (rendererReady)
        ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context);
}

bool ImGuiUiBackend::Initialize() {
    IMGUI_CHECKVERSION();
    context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files to the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    fonts.Load(*io.Fonts);
    // The GLSL version line has to match the kind of context: desktop OpenGL or OpenGL ES.
    if (!ImGui_ImplOpenGL3_Init(GlIsDesktop() ? "#version 330 core" : "#version 300 es")) {
        error = "the widget renderer could not start on this OpenGL driver";
        return false;
    }
    rendererReady = true;
    return true;
}

void ImGuiUiBackend::Draw(Scene&) {
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    // Widget coordinates are already screen pixels, so ImGui must not scale them again.
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    // ImGui asserts that the time step is positive after its first frame, so a zero step is raised
    // to a tiny one.
    io.DeltaTime = std::max(Time::UnscaledDeltaTime(), 1e-4f);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    // Later shapes cover earlier ones, so this order decides which widget is on top.
    for (Widget* widget : Widget::All())
        DrawWidget(list, *widget);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // The atlas is on the GPU now; the glyph metrics stay, the pixels are not needed again.
    if (io.Fonts->TexPixelsRGBA32 || io.Fonts->TexPixelsAlpha8)
        io.Fonts->ClearTexData();
}

// Handles Text, Image and Button; any other widget type matches no branch and draws nothing.
void ImGuiUiBackend::DrawWidget(ImDrawList& list, Widget& widget) {
    const ImVec2 c = ToImGui(widget.ScreenCenter());
    const Vector2 halfSize = widget.ScreenHalfSize();
    // A negative scale would swap the corners of the rectangle, so a mirrored widget is drawn with
    // its plain size.
    const ImVec2 h(std::abs(halfSize.x), std::abs(halfSize.y));
    // Font sizes follow the vertical scale only. A font size of 30 in a window of scale 2 is drawn
    // at 60 pixels, or at 30 if the widget's own y scale is 0.5.
    const float scale = Widget::Scale() * std::abs(widget.GetTransform().LossyScale().y);
    // A widget scaled down to nothing (a notice popping in or out) is not drawn at all.
    if (scale < 1e-3f || std::abs(widget.GetTransform().LossyScale().x) < 1e-3f)
        return;

    if (auto* text = dynamic_cast<Text*>(&widget)) {
        if (text->GetColor().a <= 0.0f || text->GetText().empty())
            return;
        TextStyle style;
        style.pixels = text->FontSize() * scale;
        style.scale = scale;
        style.color = text->GetColor();
        style.bold = text->Bold();
        style.rich = text->RichText();
        style.alignment = text->Alignment();
        DrawTextBlock(list, fonts, text->GetText(), style, c, h);
    } else if (auto* image = dynamic_cast<Image*>(&widget)) {
        if (image->GetColor().a > 0.0f)
            DrawImage(list, *image, c, h);
    } else if (auto* button = dynamic_cast<Button*>(&widget)) {
        Color face = button->GetColor();
        // A button that cannot be used is darker and more transparent; its label is faded
        // separately below.
        if (!button->Interactable())
            face = WithAlpha(Shade(face, 0.6f), face.a * 0.7f);
        const float rounding = std::min(h.x, h.y) * 0.55f;
        // The button is two equal rectangles, a darker one lowered by the lip and the face over
        // it. With a half height of 50 the lip is 6 pixels; pressing lowers the face by 4.2, so
        // 1.8 pixels of lip stay visible.
        const float lip = std::max(2.0f, h.y * 0.12f);
        // The pressed flag alone is not enough: a button made non-interactable while held is drawn
        // as released.
        const bool pressed = button->IsPressed() && button->Interactable();
        const float drop = pressed ? lip * 0.7f : 0.0f;
        if (face.a > 0.0f) {
            list.AddRectFilled(ImVec2(c.x - h.x, c.y - h.y + lip), ImVec2(c.x + h.x, c.y + h.y + lip),
                               ToImU32(Shade(face, 0.62f)), rounding);
            list.AddRectFilled(ImVec2(c.x - h.x, c.y - h.y + drop), ImVec2(c.x + h.x, c.y + h.y + drop),
                               ToImU32(pressed ? Shade(face, 0.88f) : face), rounding);
        }
        if (!button->Label().empty()) {
            // Rich text and centring stay at their defaults, so markup works in labels too. The
            // label moves down with the face, and it is drawn even when the face is fully
            // transparent.
            TextStyle style;
            style.pixels = button->FontSize() * scale;
            style.scale = scale;
            style.color = button->LabelColor();
            if (!button->Interactable())
                style.color.a *= 0.6f;
            style.bold = true;
            DrawTextBlock(list, fonts, button->Label(), style, ImVec2(c.x, c.y + drop), h);
        }
    }
}

} // namespace Engine
