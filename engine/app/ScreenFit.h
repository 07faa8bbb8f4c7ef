#pragma once
// ScreenFit: where a screen of one size shows inside a drawable of another when it keeps its own size (a
// replay plays on the screen it was recorded on): scaled by one factor to fit, centred, with bars along the
// sides that are left over. Pixels count from the bottom left, y up, as the screen's do.

#include "engine/core/Math.h"

#include <algorithm>

namespace Engine {

struct ScreenFit {
    int x = 0, y = 0;          ///< the screen's bottom-left corner in the drawable
    int width = 1, height = 1; ///< the screen's size in the drawable
    float scale = 1.0f;        ///< drawable pixels per screen pixel

    /// A screen of `screenWidth` × `screenHeight` fitted into a drawable of `areaWidth` × `areaHeight`.
    static ScreenFit Of(int screenWidth, int screenHeight, int areaWidth, int areaHeight) {
        const int sw = std::max(1, screenWidth), sh = std::max(1, screenHeight);
        const int aw = std::max(1, areaWidth), ah = std::max(1, areaHeight);
        ScreenFit fit;
        fit.scale = std::min(static_cast<float>(aw) / static_cast<float>(sw),
                             static_cast<float>(ah) / static_cast<float>(sh));
        fit.width = std::clamp(static_cast<int>(static_cast<float>(sw) * fit.scale + 0.5f), 1, aw);
        fit.height = std::clamp(static_cast<int>(static_cast<float>(sh) * fit.scale + 0.5f), 1, ah);
        fit.x = (aw - fit.width) / 2;
        fit.y = (ah - fit.height) / 2;
        return fit;
    }
    /// A point of the drawable as a point of the screen (outside it on the bars).
    Vector2 ToScreen(const Vector2& drawable) const {
        return {(drawable.x - static_cast<float>(x)) / scale, (drawable.y - static_cast<float>(y)) / scale};
    }
};

} // namespace Engine
