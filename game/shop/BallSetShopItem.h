#pragma once
// BallSetShopItem: a shop offer that sells a ball set (a skin for the six colours).

#include "game/balls/BallSet.h"
#include "game/shop/ShopItem.h"

namespace MainGame::Shop {

class BallSetShopItem : public Shop::ShopItem<Balls::BallSet> {
    ENGINE_COMPONENT(BallSetShopItem)
};

} // namespace MainGame::Shop
