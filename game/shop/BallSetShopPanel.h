#pragma once
// BallSetShopPanel: the shop screen's balance, price and purchase buttons for the ball-set carousel
// (BallSetScroller): unlocking buys the ball set in the middle, selecting makes the next board use it.

#include "game/balls/BallSet.h"
#include "game/shop/ShopPanel.h"

namespace MainGame::Shop {

class BallSetShopPanel : public Shop::ShopPanel<Balls::BallSet> {
    ENGINE_COMPONENT(BallSetShopPanel)
};

} // namespace MainGame::Shop
