#include "engine/window/web/CanvasLayout.h"

#include <algorithm>
#include <cmath>

namespace Engine {

CanvasLayout CanvasLayout::Fit(double viewportWidth, double viewportHeight, double pixelRatio) {
    CanvasLayout layout;
    const double vw = std::max(1.0, viewportWidth);
    const double vh = std::max(1.0, viewportHeight);
    const double ratio = pixelRatio > 0.0 ? pixelRatio : 1.0;
    // Whole CSS pixels keep the canvas's edges sharp; the buffer then maps onto them exactly.
    layout.width = std::max(1.0, std::floor(std::min(vw, vh * Aspect)));
    layout.height = std::max(1.0, std::floor(std::min(vh, layout.width / Aspect)));
    layout.left = std::floor((vw - layout.width) * 0.5);
    layout.top = std::floor((vh - layout.height) * 0.5);
    layout.pixelWidth = std::max(1, static_cast<int>(std::lround(layout.width * ratio)));
    layout.pixelHeight = std::max(1, static_cast<int>(std::lround(layout.height * ratio)));
    return layout;
}

Vector2 CanvasLayout::FromClient(double clientX, double clientY) const {
    const double sx = static_cast<double>(pixelWidth) / width;
    const double sy = static_cast<double>(pixelHeight) / height;
    return {static_cast<float>((clientX - left) * sx),
            static_cast<float>(static_cast<double>(pixelHeight) - (clientY - top) * sy)};
}

} // namespace Engine
