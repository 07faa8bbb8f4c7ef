#pragma once
// CanvasLayout: where the game's canvas sits in the page. The canvas covers the whole viewport, edge to edge
// (the game's cameras keep a 9:16 view's width in sight, so a taller phone sees more background and no bars),
// and its drawing buffer has the device's pixel ratio, so a phone's screen is drawn at its own resolution.
// Converts page (client) coordinates of the pointer to the game's screen pixels, (0, 0) at the canvas's
// bottom left, y up, and the page's safe-area insets (CSS pixels) to the screen's.
//
// Pure arithmetic with no browser call: the browser run (RunInBrowser.cpp) feeds it what the page reports.

#include "engine/core/Math.h"

namespace Engine {

struct CanvasLayout {
    /// Pixels of the drawing buffer that a notch, rounded corners or a home indicator cover at each edge.
    struct Insets {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Insets&) const = default;
    };

    /// Below this many CSS pixels of height a landscape touch screen would shrink the portrait layout's
    /// smallest buttons under a thumb's 44 pixels: a phone on its side, asked to be turned upright.
    static constexpr double UprightBelowHeight = 640.0;

    double left = 0.0, top = 0.0;     ///< CSS pixels from the viewport's top left
    double width = 1.0, height = 1.0; ///< CSS pixels
    int pixelWidth = 1, pixelHeight = 1;

    /// The layout for a viewport of this size (CSS pixels) and device pixel ratio.
    static CanvasLayout Fit(double viewportWidth, double viewportHeight, double pixelRatio);
    /// Whether a viewport of this size (CSS pixels) is a touch phone held sideways, too low for the game.
    static bool AsksToTurnUpright(double viewportWidth, double viewportHeight, bool touchScreen);
    /// A point in viewport CSS pixels (y down) in drawing-buffer pixels (y up).
    Vector2 FromClient(double clientX, double clientY) const;
    /// A length in CSS pixels across (x) or down (y) in drawing-buffer pixels, rounded.
    int PixelsAcross(double css) const;
    int PixelsDown(double css) const;
    /// The page's safe-area insets (CSS pixels, as env(safe-area-inset-*) reports them) in drawing-buffer
    /// pixels, rounded; a negative inset counts as 0.
    Insets SafeArea(double leftCss, double topCss, double rightCss, double bottomCss) const;
};

} // namespace Engine
