#pragma once
// ShopLayers: the layer of the shop carousel's models. Only the carousel camera draws it; the main camera
// leaves it out, so the models never show in the game view.

#include "engine/core/LayerMask.h"

namespace Content {

class ShopLayers {
public:
    static constexpr int ShopItemLayer = 9;
    static constexpr const char* ShopItemLayerName = "ShopItem";

    /// Names the shop layer (the carousel finds it by name); safe to call any number of times.
    static void Define() { Engine::LayerMask::SetLayerName(ShopItemLayer, ShopItemLayerName); }
    /// Bit of the shop layer in a culling mask.
    static constexpr int Mask() { return 1 << ShopItemLayer; }
};

} // namespace Content
