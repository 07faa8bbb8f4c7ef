#pragma once
// BuildShopCarousel: the shop screen of the main scene, built in the first phase of loading.
//
// It creates "ShopScreen", a root object that starts hidden (inactive) unless asked otherwise; the menu
// layer shows and hides it. Under it:
// - "ShopCarouselCamera": the carousel's own camera. It draws only the shop layer (GameLayers::ShopItem),
//   after the main camera, over a background of its own, so while the screen is up it is the backdrop of
//   the widgets.
// - "ShopCarousel": the BallSetScroller over `manager`, far away from the board (the main camera, whose
//   culling mask loses the shop layer, could not see it anyway). Its setup runs the first time the screen
//   is shown, so the stored choice read then is the one the player has.
// - the widgets: the price with its coin icon and the select, unlock and locked buttons (one shown at a time,
//   by the BallSetShopPanel beside the scroller). When the menu layer draws the frame around the carousel
//   (heading, coin total, back button), the panel shows the balance in the frame's coin text; otherwise the
//   builder adds a frame of its own: the heading, the coin total with its icon and a close button.
// - ShopItemStatus on the screen, with the set's name, its standing, its place among the sets ("2 / 5"),
//   the select button dressed as "IN USE" on the chosen set, and the purchase celebration.
// The unlock and select buttons call the panel; the builder's close button raises `onClose` (the way back
// to the title screen) when one is given.

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/BallSetManager.h"
#include "game/shop/BallSetScroller.h"
#include "game/shop/BallSetShopPanel.h"
#include "game/shop/ScrollerStyle.h"

namespace Content {

struct ShopCarouselOptions {
    MainGame::Shop::ScrollerStyle style = MainGame::Shop::ScrollerStyle::Line;
    /// World position of the carousel's centre.
    Engine::Vector3 position{0.0f, -200.0f, 0.0f};
    /// The game's camera: the shop layer is taken out of its culling mask. May be null.
    Engine::Camera* mainCamera = nullptr;
    /// The coin total of the menu layer's frame around the shop. Null: the builder adds its own frame.
    Engine::Text* frameCoins = nullptr;
    /// Called when the builder's own close button is pressed. May be empty.
    Engine::Handler<> onClose;
    bool startShown = false;
};

/// What BuildShopCarousel made; all owned by the scene.
/// Null entries belong to the frame the builder did not add.
struct ShopCarouselParts {
    Engine::GameObject* screen = nullptr;
    MainGame::Shop::BallSetScroller* scroller = nullptr;
    MainGame::Shop::BallSetShopPanel* panel = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::Text* title = nullptr;
    Engine::Text* totalCoins = nullptr;
    Engine::Image* coinIcon = nullptr;
    Engine::Text* priceText = nullptr;
    Engine::Image* priceImg = nullptr;
    Engine::Button* selectButton = nullptr;
    Engine::Button* unlockButton = nullptr;
    Engine::Button* lockButton = nullptr;
    Engine::Button* closeButton = nullptr;
    /// The centred set's name and its standing ("In use", "Owned", the coins it needs).
    Engine::Text* itemName = nullptr;
    Engine::Text* itemStatus = nullptr;
    /// Which set of how many is in the middle ("2 / 5").
    Engine::Text* pageIndicator = nullptr;
};

/// Builds the shop screen over `manager` (which must be filled with its offers before the screen is shown).
ShopCarouselParts BuildShopCarousel(Engine::Scene& scene, MainGame::Shop::BallSetManager& manager,
                                    const ShopCarouselOptions& options = {});

} // namespace Content
