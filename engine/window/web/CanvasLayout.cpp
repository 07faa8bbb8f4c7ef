/*
 * Sizes the canvas and its drawing buffer from the viewport, then converts pointer positions,
 * lengths and insets by the buffer-to-CSS ratio, taken per axis because each side is rounded
 * separately.
 */
#include "engine/window/web/CanvasLayout.h"

#include <algorithm>
#include <cmath>

namespace Engine {

CanvasLayout CanvasLayout::Fit(double viewportWidth, double viewportHeight, double pixelRatio) {
    CanvasLayout layout;
    // Zero, negative or NaN ratios count as 1.
    const double ratio = pixelRatio > 0.0 ? pixelRatio : 1.0;
    // Whole CSS pixels keep the canvas's edges sharp; the buffer then maps onto them exactly.
    layout.width = std::max(1.0, std::floor(viewportWidth));
    layout.height = std::max(1.0, std::floor(viewportHeight));
    // With both CSS sides at least 1, the later divisions never meet zero; 390 wide at ratio 2.625
    // gives lround(1023.75) = 1024.
    layout.pixelWidth = std::max(1, static_cast<int>(std::lround(layout.width * ratio)));
    layout.pixelHeight = std::max(1, static_cast<int>(std::lround(layout.height * ratio)));
    return layout;
}

bool CanvasLayout::AsksToTurnUpright(double viewportWidth, double viewportHeight, bool touchScreen) {
    // Strict comparisons: a square viewport, or one exactly 640 high, does not ask.
    return touchScreen && viewportWidth > viewportHeight && viewportHeight < UprightBelowHeight;
}

Vector2 CanvasLayout::FromClient(double clientX, double clientY) const {
    const double sx = static_cast<double>(pixelWidth) / width;
    const double sy = static_cast<double>(pixelHeight) / height;
    // Nothing is clamped, so a drag beyond the canvas gives positions outside the buffer. With
    // height 800 and pixelHeight 1600, clientY 100 becomes 1600 - 200 = 1400.
    return {static_cast<float>((clientX - left) * sx),
            static_cast<float>(static_cast<double>(pixelHeight) - (clientY - top) * sy)};
}

int CanvasLayout::PixelsAcross(double css) const {
    return static_cast<int>(std::lround(css * static_cast<double>(pixelWidth) / width));
}

int CanvasLayout::PixelsDown(double css) const {
    return static_cast<int>(std::lround(css * static_cast<double>(pixelHeight) / height));
}

CanvasLayout::Insets CanvasLayout::SafeArea(double leftCss, double topCss, double rightCss,
                                            double bottomCss) const {
    return {std::max(0, PixelsAcross(leftCss)), std::max(0, PixelsDown(topCss)),
            std::max(0, PixelsAcross(rightCss)), std::max(0, PixelsDown(bottomCss))};
}

} // namespace Engine
