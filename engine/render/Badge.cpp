#include "engine/render/Badge.h"

#include <algorithm>
#include <cmath>

namespace Engine {

BadgeLayout Badge::Layout() const {
    BadgeLayout layout;
    const int pips = std::clamp(pipsTotal, 0, MaxPips);
    const bool withSymbol = symbol != BadgeSymbol::None;
    const bool withNumber = number >= 0;
    if (pips > 0) {
        // As large as the ring holds them side by side with their outlines and a little gap, at most
        // `largest`; the ring then as far out as the limit lets it. (A pip of radius r on a ring of radius R
        // fits when r + outline <= 0.9 R sin(pi / pips), and R = limit - outline - r.)
        const float largest = withSymbol ? 0.11f : 0.16f;
        const float fit = 0.9f * std::sin(3.14159265f / static_cast<float>(std::max(pips, 2)));
        const float reach = BadgeLayout::PipsLimit - BadgeLayout::PipOutline;
        layout.pipRadius = std::min(largest, (reach * fit - BadgeLayout::PipOutline) / (1.0f + fit));
        layout.ringRadius = reach - layout.pipRadius;
    }
    if (withSymbol) {
        if (pips > 0)
            layout.symbolSize =
                (layout.PipsInnerEdge() - BadgeLayout::SymbolOutline) / BadgeLayout::SymbolReach;
        else
            layout.symbolSize = withNumber ? 0.36f : 0.55f;
        layout.symbolY = withNumber ? 0.2f : 0.0f;
    }
    if (withNumber) {
        layout.numberHeight = withSymbol ? 0.45f : 0.85f;
        layout.numberY = withSymbol ? -0.42f : 0.0f;
    }
    return layout;
}

} // namespace Engine
