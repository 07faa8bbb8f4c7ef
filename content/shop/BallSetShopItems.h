#pragma once
// The shop's offers of ball sets: one shop item template per ball set of BallSetCatalog, in shop order. The
// first offer (the set a new player starts with) is free and is the manager's default; the others cost
// coins. Each template is the model the shop carousel shows: its root carries a BallSetShopItem and a
// MeshRenderer (a low round stand), with the set's six balls (each with its own shape and colour) standing
// in a ring on it. Every object of a template is on GameLayers::ShopItem. Built once, on first use,
// and kept for the whole process (templates outlive scenes).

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
    /// Radius of the ring the six balls stand on, and their radius, in the model's space.
    static constexpr float BallRingRadius = 0.85f;
    static constexpr float BallRadius = 0.32f;

    /// Fills a manager with every offer, in shop order, and the default index.
    void Fill(MainGame::Shop::BallSetManager& manager) const;

private:
    BallSetShopItems();
    std::vector<std::unique_ptr<Engine::Template>> templates;
    std::vector<MainGame::Shop::BallSetShopItem*> items;
};

} // namespace Content
