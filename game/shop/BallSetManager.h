#pragma once
// BallSetManager: the shop's manager of ball sets. Its authored list holds the shop item templates in shop
// order; ShopItems copies it into a new array on every read, so changing a returned array never reaches
// the list. The shooter and the board spawner ask it for the chosen ball set each time a board is created.

#include "engine/core/Ref.h"
#include "game/shop/BallSetShopItem.h"
#include "game/shop/ReorderableList.h"
#include "game/shop/ShopItemManager.h"

#include <optional>

namespace MainGame::Shop {

class BallSetManager : public Shop::ShopItemManager<Balls::BallSet> {
    ENGINE_COMPONENT(BallSetManager)
public:
    class BallSetShopItemList : public Shop::ReorderableList<Engine::Ref<BallSetShopItem>> {
    public:
        using ReorderableList::ReorderableList;
    };

    /// Authored: the shop item templates, in shop order.
    BallSetShopItemList ballSetShopItems;

    std::optional<ItemArray> ShopItems() const override;
};

} // namespace MainGame::Shop
