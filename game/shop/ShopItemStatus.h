#pragma once
// ShopItemStatus: says where the player stands with the ball set in the middle of the shop: its name, and
// "In use" for the set the next board will use, "Owned" for another bought set, or how many coins a locked
// set still needs ("Need 40 more coins") when the balance falls short; which set of how many is showing
// ("2 / 5"); and, on the select button, that the set is already in use ("IN USE", dimmed, pressing it does
// nothing). Buying the set plays a short celebration: sparks over the set and "Unlocked!" popping.
//
// It reads the carousel's current item, the manager's choice and the wallet each frame while the shop
// screen is up, and changes its own texts only when what they say changes. Which button shows, and the
// price, stay the shop panel's (BallSetShopPanel): this only dresses the select button.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/feedback/TextPop.h"
#include "game/shop/BallSetScroller.h"

#include <string>
#include <vector>

namespace MainGame::Shop {

class ShopItemStatus : public Engine::Component {
    ENGINE_COMPONENT(ShopItemStatus)
public:
    // Authored.
    Engine::Ref<BallSetScroller> scroller;
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Text> statusText;
    /// "N / M": the set's place in the shop and how many sets there are. May be empty.
    Engine::Ref<Engine::Text> pageText;
    /// The carousel's select button, dressed as in use on the chosen set. May be empty.
    Engine::Ref<Engine::Button> selectButton;
    Engine::Color selectColor = Engine::Color::FromHex(0x3fb37f);
    Engine::Color inUseButtonColor = Engine::Color::FromHex(0x4a5a6a);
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
    /// "N / M" for the Nth of M sets, counted from 1.
    static std::string PageLabel(int sequenceNumber, int count);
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
