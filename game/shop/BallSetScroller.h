#pragma once
// BallSetScroller: the shop carousel over the ball sets of the main scene's BallSetManager. Unlocking an
// offer buys that ball set; selecting it makes the next board use it.

#include "engine/core/Ref.h"
#include "game/balls/BallSet.h"
#include "game/shop/BallSetManager.h"
#include "game/shop/ShopItemScroller.h"

// Compiled once, in BallSetScroller.cpp.
extern template class MainGame::Shop::ShopItemScroller<MainGame::Balls::BallSet>;

namespace MainGame::Shop {

class BallSetScroller : public Shop::ShopItemScroller<Balls::BallSet> {
    ENGINE_COMPONENT(BallSetScroller)
public:
    /// Authored: the manager whose offers the carousel shows (not owned).
    Engine::Ref<BallSetManager> ballSetManager;

    Shop::ShopItemManager<Balls::BallSet>* ShopItemManager() const override { return ballSetManager.Get(); }
};

} // namespace MainGame::Shop
