#pragma once
// Widget: the base of the screen overlay's elements (text, image, button). A widget's rectangle is centred
// on its transform's position, read as screen pixels ((0, 0) bottom left, y up), with `Size()` in reference
// pixels of a 540 x 960 portrait screen, scaled with the window's safe area. An anchored widget places itself
// every frame at a fraction of the safe area (Screen: clear of a phone's notch and rounded corners) plus an
// offset, so the layout follows the window size; an unanchored one stays where code puts it. A widget that
// fills the screen (a backdrop, a dim shade) covers the whole screen, edge to edge, whatever its size.

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Widget : public Component {
public:
    Vector2 Size() const { return size; }
    void SetSize(const Vector2& value) { size = value; }
    Color GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    /// Places the widget at the safe area's corner + anchor × safe area size + offset × scale, each frame.
    void SetAnchor(const Vector2& anchorFraction, const Vector2& offsetPixels = Vector2(0.0f));
    bool Anchored() const { return anchored; }
    /// Covers the whole screen, centred on it, whatever its size and anchor (laid out each frame).
    bool FillsScreen() const { return fillsScreen; }
    void SetFillsScreen(bool value) {
        fillsScreen = value;
        ++placeChanges;
        ++anyPlaceChanges;
    }
    /// Whether the pointer stops at this widget (buttons do; plain text and images do not by default).
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    /// Reference pixels to screen pixels for the current window: the 540 x 960 reference fits its safe area.
    static float Scale();
    /// Screen rectangle: centre and half size, in screen pixels.
    Vector2 ScreenCenter() const;
    Vector2 ScreenHalfSize() const;
    bool Contains(const Vector2& screenPoint) const;

    /// Widgets on active objects, enabled, in drawing order (later ones on top).
    static const std::vector<Widget*>& All();
    /// Places every anchored or screen-filling widget for the current screen size and safe area.
    static void LayoutAll();

    void OnEnable() override;
    void OnDisable() override;

protected:
    Widget() = default;
    Widget(const Widget&) = default;

private:
    Vector2 size{100.0f, 40.0f};
    Color color = Color::White();
    Vector2 anchor{0.5f, 0.5f};
    Vector2 offset{0.0f};
    bool anchored = false;
    bool fillsScreen = false;
    bool raycastTarget = false;
    std::uint32_t placeChanges = 0; ///< counts the changes of the anchor, the offset and fillsScreen
    /// Counts every widget's placeChanges, and the widgets enabled: what a layout reads, besides the screen
    /// and the widgets' transforms.
    static inline std::uint32_t anyPlaceChanges = 0;

    /// Where LayoutAll last found or put the widget: while its transform (which any move of a parent
    /// changes too) keeps that version and the place stays the same, the next layout reads nothing. While
    /// the screen (Screen::Changes) and the widget's own placing (placeChanges) are the same as well, it
    /// does not even work out the place. A copy starts without one: its transform is another.
    struct LaidOut {
        const Transform* transform = nullptr;
        std::uint32_t version = 0;
        std::uint32_t screen = 0, placeChanges = 0;
        Vector3 place{0.0f};
        LaidOut() = default;
        LaidOut(const LaidOut&) {}
        LaidOut& operator=(const LaidOut&) {
            transform = nullptr;
            return *this;
        }
    };
    LaidOut laidOut;
};

} // namespace Engine
