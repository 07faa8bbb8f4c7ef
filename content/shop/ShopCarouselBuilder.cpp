/*
 * Builds the shop screen as one object tree: a camera, the widgets, the item carousel and the
 * components that keep the widgets up to date. Everything created here hangs under the screen
 * object, so switching that one object shows or hides the lot. The order follows the pointers:
 * camera and buttons first, then the scroller that needs the camera, then the panel and the status
 * component that need the scroller and widgets, and last the click handlers that need the panel.
 * The returned parts are plain pointers to objects the scene owns.
 */
#include "content/shop/ShopCarouselBuilder.h"

#include "content/look/Palette.h"
#include "content/scenes/GameLayers.h"
#include "engine/render/ParticleSystem.h"
#include "framework/menu/MenuPalette.h"
#include "game/feedback/TextPop.h"
#include "game/shop/ShopItemStatus.h"

namespace Content {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using MainGame::Shop::ScrollerStyle;

namespace {

constexpr Color TextColor = Color::FromHex(0xFFFFFF);
// Shared by the coin icons, the price, the "Unlocked!" text and one of the spark bursts, so they
// change colour together.
constexpr Color CoinColor = Framework::MenuPalette::Coin;

// Common base of the three helpers below. The anchor is a fraction of the screen and the offset
// moves from there: the title hangs 70 below the top edge with anchor y 1 and offset -70, while
// the action buttons sit 190 above the bottom edge with anchor y 0 and offset 190. The reference
// stays valid only as long as the scene keeps the object.
template <class W>
W& AddWidget(Engine::Scene& scene, Engine::GameObject& screen, const char* name, Vector2 anchor,
             Vector2 offset, Vector2 size) {
    Engine::GameObject& object = scene.CreateGameObject(name, &screen.GetTransform());
    // The carousel camera is limited to the ShopItem layer, so widgets go on a different one.
    object.SetLayer(GameLayers::UI);
    W& widget = object.AddComponent<W>();
    widget.SetAnchor(anchor, offset);
    widget.SetSize(size);
    return widget;
}

// Leaves the text itself unset: the caller writes a fixed string or hands the widget to the panel
// or the status component. Callers that want another colour than white set it afterwards.
Engine::Text& AddText(Engine::Scene& scene, Engine::GameObject& screen, const char* name, Vector2 anchor,
                      Vector2 offset, Vector2 size, float fontSize) {
    auto& text = AddWidget<Engine::Text>(scene, screen, name, anchor, offset, size);
    text.SetFontSize(fontSize);
    text.SetColor(TextColor);
    text.SetBold(true);
    return text;
}

// Takes a single size for both width and height, which keeps the coin round.
Engine::Image& AddCoin(Engine::Scene& scene, Engine::GameObject& screen, const char* name, Vector2 anchor,
                       Vector2 offset, float size) {
    auto& image = AddWidget<Engine::Image>(scene, screen, name, anchor, offset, Vector2(size));
    image.SetShape(Engine::ImageShape::Coin);
    image.SetColor(CoinColor);
    return image;
}

// Attaches no click handler; the caller adds one once the object that handles the click exists.
Engine::Button& AddButton(Engine::Scene& scene, Engine::GameObject& screen, const char* name,
                          const char* label, Vector2 anchor, Vector2 offset, Vector2 size, Color face,
                          float fontSize) {
    auto& button = AddWidget<Engine::Button>(scene, screen, name, anchor, offset, size);
    button.SetLabel(label);
    button.SetColor(face);
    button.SetLabelColor(TextColor);
    button.SetFontSize(fontSize);
    return button;
}

} // namespace

ShopCarouselParts BuildShopCarousel(Engine::Scene& scene, MainGame::Shop::BallSetManager& manager,
                                    const ShopCarouselOptions& options) {
    GameLayers::Define();
    ShopCarouselParts parts;
    Engine::GameObject& screen = scene.CreateGameObject("ShopScreen");
    parts.screen = &screen;
    const bool circle = options.style == ScrollerStyle::Circle;

    // The carousel is turned half a turn about y and the camera looks at its front from the local -z side,
    // a little from above: the row's +x is then the screen's right, and its local +z (where the centred
    // item comes forward) and the ring's front point at the camera.
    const Engine::Quaternion carouselRotation = Engine::Math::Euler(0.0f, 180.0f, 0.0f);
    // Both offsets are in the carousel's own frame and are turned with it, so the camera ends up
    // on the world +z side: (0, 4, -10) becomes (0, 4, 10) from the centre. The circle needs more
    // distance because its items also spread in depth.
    const Vector3 cameraOffset = circle ? Vector3(0.0f, 3.0f, -14.0f) : Vector3(0.0f, 4.0f, -10.0f);
    Engine::GameObject& cameraObject = scene.CreateGameObject("ShopCarouselCamera", &screen.GetTransform());
    cameraObject.GetTransform().SetPosition(options.position + carouselRotation * cameraOffset);
    // The pitch follows from the offset. For the row, 4 up and 10 away gives atan(4/10) = 21.8
    // degrees, aimed at the centre. For the circle, atan(3/10) = 16.7 degrees aims 10 units ahead,
    // which is 4 short of the centre and so on the near edge of a ring of radius 4. Change an
    // offset or the radius and the angle must be worked out again.
    cameraObject.GetTransform().SetRotation(Engine::Math::Euler(circle ? 16.7f : 21.8f, 180.0f, 0.0f));
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.SetCullingMask(GameLayers::Bit(GameLayers::ShopItem));
    camera.SetDepth(10.0f);
    camera.SetClearsColor(true);
    camera.SetBackgroundColor(Palette::BackgroundTop);
    camera.SetBackgroundBottomColor(Palette::BackgroundBottom);
    camera.SetVignette(Palette::Vignette);
    camera.SetOrthographicSize(6.0f);
    camera.SetFieldOfView(50.0f);
    // 9/16 is the shape of the default 540 by 960 screen.
    camera.SetKeptAspect(9.0f / 16.0f);
    camera.SetClipPlanes(0.3f, 60.0f);
    parts.camera = &camera;
    // Clears one bit and keeps the other layers as they were. The change outlasts the shop screen:
    // hiding the screen does not give the layer back.
    if (options.mainCamera)
        options.mainCamera->SetCullingMask(options.mainCamera->CullingMask() &
                                           ~GameLayers::Bit(GameLayers::ShopItem));

    // Either branch sets totalCoins, so the panel has a text to write the balance to; title, coin
    // icon and close button stay null when the menu layer supplies the frame.
    if (options.frameCoins) {
        parts.totalCoins = options.frameCoins;
    } else {
        parts.title =
            &AddText(scene, screen, "ShopTitle", {0.5f, 1.0f}, {0.0f, -70.0f}, {360.0f, 60.0f}, 46.0f);
        parts.title->SetText("BALL SETS");
        parts.coinIcon = &AddCoin(scene, screen, "ShopCoinIcon", {0.5f, 1.0f}, {-52.0f, -140.0f}, 40.0f);
        parts.totalCoins =
            &AddText(scene, screen, "ShopTotalCoins", {0.5f, 1.0f}, {24.0f, -140.0f}, {110.0f, 48.0f}, 38.0f);
        parts.closeButton = &AddButton(scene, screen, "ShopCloseButton", "CLOSE", {0.0f, 1.0f},
                                       {78.0f, -70.0f}, {124.0f, 60.0f}, Framework::MenuPalette::Blue, 26.0f);
        if (options.onClose)
            parts.closeButton->OnClick.Add(options.onClose);
    }
    parts.priceImg = &AddCoin(scene, screen, "ShopPriceIcon", {0.5f, 0.0f}, {-44.0f, 300.0f}, 36.0f);
    parts.priceText =
        &AddText(scene, screen, "ShopPrice", {0.5f, 0.0f}, {22.0f, 300.0f}, {100.0f, 44.0f}, 36.0f);
    parts.priceText->SetColor(CoinColor);

    // The three action buttons share one place and size, so swapping which one is active looks
    // like a single button changing. Keep them identical, or the button will jump when the state
    // changes.
    const Vector2 actionSize{280.0f, 88.0f};
    const Vector2 actionOffset{0.0f, 190.0f};
    parts.selectButton = &AddButton(scene, screen, "ShopSelectButton", "SELECT", {0.5f, 0.0f}, actionOffset,
                                    actionSize, Framework::MenuPalette::Green, 36.0f);
    parts.unlockButton = &AddButton(scene, screen, "ShopUnlockButton", "UNLOCK", {0.5f, 0.0f}, actionOffset,
                                    actionSize, Framework::MenuPalette::Orange, 36.0f);
    parts.lockButton = &AddButton(scene, screen, "ShopLockButton", "LOCKED", {0.5f, 0.0f}, actionOffset,
                                  actionSize, Framework::MenuPalette::Grey, 36.0f);
    // This button only tells the player the set is out of reach, so it takes no presses and gets
    // no handler below.
    parts.lockButton->SetInteractable(false);

    Engine::GameObject& carousel = scene.CreateGameObject("ShopCarousel", &screen.GetTransform());
    carousel.GetTransform().SetPosition(options.position);
    carousel.GetTransform().SetRotation(carouselRotation);
    auto& scroller = carousel.AddComponent<MainGame::Shop::BallSetScroller>();
    // Only the address is handed over: the caller must keep the manager alive for as long as the
    // scroller uses it.
    scroller.ballSetManager = &manager;
    scroller.itemScrollerCamera = &camera;
    // The scroller takes the layer by name while the camera above takes it as a bit. Both must
    // come from the same layer, or the camera would not draw the scroller's items.
    scroller.cameraCulingMaskName = GameLayers::NameOf(GameLayers::ShopItem);
    scroller.scrollerStyle = options.style;
    scroller.minScale = 1.0f;
    scroller.maxScale = 1.5f;
    scroller.itemSpace = 3.6f;
    scroller.moveForwardAmount = 0.8f;
    scroller.swipeThresholdX = 5.0f;
    scroller.rotateSpeed = 30.0f;
    scroller.snapTime = 0.3f;
    scroller.resetRotateSpeed = 180.0f;
    // The pitch of the circle camera above is worked out from this radius.
    scroller.itemScrollerRadius = 4.0f;
    // The row then moves with the finger at the camera's scale (12 units over the screen's 960 pixels).
    scroller.scrollSpeedFactor = 0.125f;
    scroller.centerPoint = Vector3(0.0f);
    scroller.originalScale = Vector3(1.0f);
    // Facing the camera; a turn back then never has more than half a turn to go.
    scroller.originalRotation = Vector3(0.0f, 180.0f, 0.0f);
    parts.scroller = &scroller;

    // The balance, the price and the buttons, refreshed at the end of each of the carousel's frames.
    auto& panel = carousel.AddComponent<MainGame::Shop::BallSetShopPanel>();
    // These pointers are copied now, so each widget must already be built; moving this block above
    // the buttons would hand over null.
    panel.scroller = &scroller;
    panel.totalCoins = parts.totalCoins;
    panel.priceText = parts.priceText;
    panel.priceImg = parts.priceImg;
    panel.selectButon = parts.selectButton;
    panel.unlockButton = parts.unlockButton;
    panel.lockButton = parts.lockButton;
    parts.panel = &panel;

    // Where the player stands with the set in the middle: its name, in use, owned or the coins it needs,
    // and a celebration when it is bought.
    auto& status = screen.AddComponent<MainGame::Shop::ShopItemStatus>();
    status.scroller = &scroller;
    parts.itemName =
        &AddText(scene, screen, "ShopItemName", {0.5f, 0.0f}, {0.0f, 395.0f}, {360.0f, 56.0f}, 40.0f);
    status.nameText = parts.itemName;
    parts.itemStatus =
        &AddText(scene, screen, "ShopItemStatus", {0.5f, 0.0f}, {0.0f, 350.0f}, {400.0f, 40.0f}, 26.0f);
    status.statusText = parts.itemStatus;
    // Under the set's name at the top of the carousel: which set of how many.
    parts.pageIndicator =
        &AddText(scene, screen, "ShopPage", {0.5f, 1.0f}, {0.0f, -135.0f}, {200.0f, 40.0f}, 26.0f);
    parts.pageIndicator->SetColor(Framework::MenuPalette::Muted);
    status.pageText = parts.pageIndicator;
    status.selectButton = parts.selectButton;
    // The same green the select button was built with; change both together.
    status.selectColor = Framework::MenuPalette::Green;
    Engine::Text& unlocked =
        AddText(scene, screen, "ShopUnlocked", {0.5f, 0.5f}, {0.0f, 250.0f}, {400.0f, 70.0f}, 52.0f);
    unlocked.SetText("Unlocked!");
    unlocked.SetColor(CoinColor);
    // Hidden separately from the screen, since otherwise the word would appear as soon as the shop
    // opens.
    unlocked.GetGameObject().SetActive(false);
    status.celebrationText = &unlocked;
    status.celebrationPop = &unlocked.GetGameObject().AddComponent<MainGame::Feedback::TextPop>();
    // One emitter for each colour, as an emitter is given a single start colour. Together they
    // throw 3 x 30 = 90 sparks.
    for (const Color sparks : {CoinColor, Color::FromHex(0xFFFFFF), Color::FromHex(0x7CF29A)}) {
        Engine::GameObject& burst = scene.CreateGameObject("ShopCelebration", &screen.GetTransform());
        // Sparks are drawn in the world, not as widgets, so they need the one layer the carousel
        // camera sees.
        burst.SetLayer(GameLayers::ShopItem);
        auto& particles = burst.AddComponent<Engine::ParticleSystem>();
        // Without this the sparks would fly when the screen is first shown instead of on a
        // purchase.
        particles.playOnAwake = false;
        particles.burstCount = 30;
        particles.startSpeed = 4.5f;
        particles.startSize = 0.14f;
        particles.startLifetime = 0.9f;
        particles.gravity = 5.0f;
        particles.SetStartColor(sparks);
        status.celebrationBursts.emplace_back(&particles);
    }

    // The handlers keep the panel's address. Panel and buttons live under the same screen object,
    // so they go away together.
    parts.unlockButton->OnClick.Add(
        Engine::Handler<>::Bind(&panel, &MainGame::Shop::BallSetShopPanel::UnlockItem));
    parts.selectButton->OnClick.Add(
        Engine::Handler<>::Bind(&panel, &MainGame::Shop::BallSetShopPanel::SelectItem));

    screen.SetActive(options.startShown);
    return parts;
}

} // namespace Content
