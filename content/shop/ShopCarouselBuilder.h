#pragma once
// BuildShopCarousel: the shop screen of the main scene, built in the first phase of loading.
//
// It creates "ShopScreen", a root object that starts hidden (inactive) unless asked otherwise; the menu
// layer shows and hides it. Under it:
// - "ShopCarouselCamera": the carousel's own camera. It draws only the shop layer (ShopLayers), after the
//   main camera, over a background of its own, so while the screen is up it is the backdrop of the widgets.
// - "ShopCarousel": the BallSetScroller over `manager`, far away from the board (the main camera, whose
//   culling mask loses the shop layer, could not see it anyway). Its setup runs the first time the screen
//   is shown, so the stored choice read then is the one the player has.
// - the widgets: the title, the coin total with its icon, the price with its icon, the select, unlock and
//   locked buttons (one shown at a time, by the scroller) and the close button.
// The unlock and select buttons call the scroller; the close button raises `onClose` (the menu layer's way
// back to the title screen) when one is given.

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/BallSetManager.h"
#include "game/shop/BallSetScroller.h"
#include "game/shop/ScrollerStyle.h"

namespace Content {

struct ShopCarouselOptions {
    MainGame::Shop::Base::ScrollerStyle style = MainGame::Shop::Base::ScrollerStyle::Line;
    /// World position of the carousel's centre.
    Engine::Vector3 position{0.0f, -200.0f, 0.0f};
    /// The game's camera: the shop layer is taken out of its culling mask. May be null.
    Engine::Camera* mainCamera = nullptr;
    /// Called when the close button is pressed. May be empty.
    Engine::Handler<> onClose;
    bool startShown = false;
};

/// What BuildShopCarousel made; all owned by the scene.
struct ShopCarouselParts {
    Engine::GameObject* screen = nullptr;
    MainGame::Shop::BallSetScroller* scroller = nullptr;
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
};

/// Builds the shop screen over `manager` (which must be filled with its offers before the screen is shown).
ShopCarouselParts BuildShopCarousel(Engine::Scene& scene, MainGame::Shop::BallSetManager& manager,
                                    const ShopCarouselOptions& options = {});

} // namespace Content
