#pragma once
// ShopItemStatus: says where the player stands with the ball set in the middle of the shop: its name, and
// "In use" for the set the next board will use, "Owned" for another bought set, or how many coins a locked
// set still needs ("Need 40 more coins") when the balance falls short. Buying the set plays a short
// celebration: sparks over the set and "Unlocked!" popping.
//
// It reads the carousel's current item, the manager's choice and the wallet each frame while the shop
// screen is up, and changes its own texts only when what they say changes. The buttons and the price stay
// the carousel's.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/feedback/TextPop.h"
#include "game/shop/BallSetScroller.h"

#include <vector>

namespace MainGame::Shop {

class ShopItemStatus : public Engine::Component {
    ENGINE_COMPONENT(ShopItemStatus)
public:
    // Authored.
    Engine::Ref<BallSetScroller> scroller;
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Text> statusText;
    /// "Unlocked!", shown for `celebrationTime` after a purchase.
    Engine::Ref<Engine::Text> celebrationText;
    Engine::Ref<Feedback::TextPop> celebrationPop;
    /// Sparks over the bought set (on a layer the carousel's camera draws).
    std::vector<Engine::Ref<Engine::ParticleSystem>> celebrationBursts;
    float celebrationTime = 1.6f;
    Engine::Color inUseColor = Engine::Color::FromHex(0x7cf29a);
    Engine::Color ownedColor = Engine::Color::FromHex(0xc3ccd6);
    Engine::Color missingColor = Engine::Color::FromHex(0xffb74d);

    /// What the status line says now ("" when it is hidden).
    const std::string& Status() const;
    bool Celebrating() const { return celebrationClock >= 0.0f; }

    void Update() override;
    void OnDisable() override;

private:
    void Refresh(const Shop::ShopItem<Balls::BallSet>& item);
    void Celebrate(const Shop::ShopItem<Balls::BallSet>& item);

    const void* shownItem = nullptr;
    bool shownUnlocked = false;
    bool shownInUse = false;
    int shownMissing = -1;
    float celebrationClock = -1.0f;
};

} // namespace MainGame::Shop
