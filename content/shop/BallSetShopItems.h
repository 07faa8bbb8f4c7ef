#pragma once
// The shop's offers of ball sets: one shop item template per ball set of BallTemplates, in shop order. The
// first offer (the set a new player starts with) is free and is the manager's default; the others cost
// coins. Each template's root carries a BallSetShopItem and a MeshRenderer (a ball of the set's red colour)
// with one smaller ball per other colour around it, the model the shop carousel shows. Built once, on first
// use, and kept for the whole process (templates outlive scenes).

#include "engine/core/Template.h"
#include "game/shop/BallSetManager.h"
#include "game/shop/BallSetShopItem.h"

#include <memory>
#include <string>
#include <vector>

namespace Content {

class BallSetShopItems {
public:
    /// The shared offers (built at the first call).
    static const BallSetShopItems& Get();

    /// The shop item components of the templates' roots, in shop order.
    const std::vector<MainGame::Shop::BallSetShopItem*>& Items() const { return items; }
    /// Index of the free offer used while the player has chosen nothing.
    static constexpr int DefaultItemIndex = 0;

    /// Fills a manager with every offer, in shop order, and the default index.
    void Fill(MainGame::Shop::BallSetManager& manager) const;

private:
    BallSetShopItems();
    std::vector<std::unique_ptr<Engine::Template>> templates;
    std::vector<MainGame::Shop::BallSetShopItem*> items;
};

} // namespace Content
