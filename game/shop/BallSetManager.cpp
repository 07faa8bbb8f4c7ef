/*
 * Copies Get() of each authored entry, in order; an empty list gives an empty array, not nullopt.
 */
#include "game/shop/BallSetManager.h"

namespace MainGame::Shop {

std::optional<BallSetManager::ItemArray> BallSetManager::ShopItems() const {
    ItemArray items;
    items.reserve(ballSetShopItems.array.size());
    for (const auto& entry : ballSetShopItems)
        items.emplace_back(entry.Get());
    return items;
}

} // namespace MainGame::Shop
