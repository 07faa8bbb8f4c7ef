#pragma once
// CanvasLayout: where the game's canvas sits in the page. The canvas is the largest 9:16 portrait rectangle
// that fits the viewport, centred (the rest is letterbox), and its drawing buffer has the device's pixel
// ratio, so a phone's screen is drawn at its own resolution. Converts page (client) coordinates of the
// pointer to the game's screen pixels: (0, 0) at the canvas's bottom left, y up.

#include "engine/core/Math.h"

namespace Engine {

struct CanvasLayout {
    static constexpr double Aspect = 9.0 / 16.0; ///< width over height

    double left = 0.0, top = 0.0;     ///< CSS pixels from the viewport's top left
    double width = 1.0, height = 1.0; ///< CSS pixels
    int pixelWidth = 1, pixelHeight = 1;

    /// The layout for a viewport of this size (CSS pixels) and device pixel ratio.
    static CanvasLayout Fit(double viewportWidth, double viewportHeight, double pixelRatio);
    /// A point in viewport CSS pixels (y down) in drawing-buffer pixels (y up).
    Vector2 FromClient(double clientX, double clientY) const;
};

} // namespace Engine
