#pragma once
// A shop scene in the deterministic fixture, stepped frame by frame (Frame unless a test sets frameDuration):
// a coin wallet, a sound manager with short tick and unlock clips, a ball-set manager over plain item
// templates, the carousel camera, the shop widgets and a BallSetScroller with its BallSetShopPanel under a
// "shop screen" object that the tests show and hide. The pointer is driven through the input driver; sounds
// are read back from the null audio backend.

#include "engine/audio/AudioClip.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/InputDriver.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/CoinWallet.h"
#include "framework/SoundManager.h"
#include "game/balls/BallSet.h"
#include "game/shop/BallSetManager.h"
#include "game/shop/BallSetScroller.h"
#include "game/shop/BallSetShopItem.h"
#include "game/shop/BallSetShopPanel.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/ScrollerStyleName.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tests {

using MainGame::Shop::BallSetScroller;
using MainGame::Shop::BallSetShopItem;
using MainGame::Shop::BallSetShopPanel;
using MainGame::Shop::ScrollerStyle;

inline constexpr int ShopLayer = 9;

struct Offer {
    int price = 0;
    bool isFree = false;
};

/// Tests name only the options they change (designated initializers); every option has its own initializer,
/// so the others keep their defaults without a warning.
struct CarouselOptions {
    int itemCount = 5;
    /// Stored under the current-item key before the scene loads; nothing stored when empty.
    std::optional<int> storedIndex{};
    int defaultItemIndex = 0;
    ScrollerStyle style = ScrollerStyle::Line;
    int balance = 0;
    /// Price and free flag per item; items beyond the list cost 0 and are free.
    std::vector<Offer> offers{};
    /// Applied to the scroller after the defaults of the fixture, before the scene activates.
    std::function<void(BallSetScroller&)> configure{};
};

class CarouselTest : public SceneFixture {
protected:
    // The scene ends while `log` still captures what it says.
    void TearDown() override { application.reset(); }

    static std::string ItemName(int i) { return "SET_" + std::to_string(i); }

    void Build(const CarouselOptions& options = {}) {
        Engine::LayerMask::SetLayerName(ShopLayer, "ShopItem");
        for (int i = 0; i < options.itemCount; ++i) {
            sets.push_back(std::make_unique<MainGame::Balls::BallSet>());
            auto item = std::make_unique<Engine::Template>("Item" + std::to_string(i));
            Engine::GameObject& root = item->Root();
            root.AddComponent<Engine::MeshRenderer>(Engine::Mesh::Cube(), Engine::Material{});
            auto& offer = root.AddComponent<BallSetShopItem>();
            offer.purchaseObject = sets.back().get();
            offer.itemName = ItemName(i);
            const Offer terms = i < static_cast<int>(options.offers.size())
                                    ? options.offers[static_cast<std::size_t>(i)]
                                    : Offer{0, true};
            offer.price = terms.price;
            offer.isFree = terms.isFree;
            templates.push_back(std::move(item));
        }
        if (options.storedIndex)
            Engine::Preferences::SetInt("TALOVA_CURRENT_ITEM", *options.storedIndex);
        Engine::Preferences::SetInt(Framework::CoinWallet::BalanceKey, options.balance);

        app.RegisterScene("Shop", [this, options](Engine::Scene& scene) {
            scene.CreateGameObject("Wallet").AddComponent<Framework::CoinWallet>();
            auto& sounds = scene.CreateGameObject("Sounds").AddComponent<Framework::SoundManager>();
            // One-sample clips: every request is heard, none is dropped as still sounding.
            sounds.tick.clip = std::make_shared<Engine::AudioClip>("tick", std::vector<std::int16_t>{0});
            sounds.unlock.clip = std::make_shared<Engine::AudioClip>("unlock", std::vector<std::int16_t>{0});

            manager = &scene.CreateGameObject("Shop Items").AddComponent<MainGame::Shop::BallSetManager>();
            manager->defaultItemIndex = options.defaultItemIndex;
            for (const auto& item : templates)
                manager->ballSetShopItems.Add(item->Root().GetComponent<BallSetShopItem>());

            screen = &scene.CreateGameObject("Shop Screen");
            camera = &scene.CreateGameObject("Carousel Camera", &screen->GetTransform())
                          .AddComponent<Engine::Camera>();
            totalCoins = &Widget<Engine::Text>(scene, "Total Coins");
            priceText = &Widget<Engine::Text>(scene, "Price");
            priceImg = &Widget<Engine::Image>(scene, "Price Icon");
            selectButton = &Widget<Engine::Button>(scene, "Select");
            unlockButton = &Widget<Engine::Button>(scene, "Unlock");
            lockButton = &Widget<Engine::Button>(scene, "Locked");

            Engine::GameObject& carousel = scene.CreateGameObject("Carousel", &screen->GetTransform());
            carousel.GetTransform().SetLocalPosition(Engine::Vector3(10.0f, -4.0f, 7.0f));
            scroller = &carousel.AddComponent<BallSetScroller>();
            scroller->ballSetManager = manager;
            scroller->itemScrollerCamera = camera;
            scroller->cameraCulingMaskName = "ShopItem";
            scroller->scrollerStyle = options.style;
            scroller->centerPoint = Engine::Vector3(1.0f, 0.5f, -2.0f);
            panel = &carousel.AddComponent<BallSetShopPanel>();
            panel->scroller = scroller;
            panel->totalCoins = totalCoins;
            panel->priceText = priceText;
            panel->priceImg = priceImg;
            panel->selectButon = selectButton;
            panel->unlockButton = unlockButton;
            panel->lockButton = lockButton;
            unlockButton->OnClick.Add(Engine::Handler<>::Bind(panel, &BallSetShopPanel::UnlockItem));
            selectButton->OnClick.Add(Engine::Handler<>::Bind(panel, &BallSetShopPanel::SelectItem));
            if (options.configure)
                options.configure(*scroller);
        });
        app.LoadScene("Shop");
        wallet = Framework::CoinWallet::Instance();
        Step(); // setup and the first refresh
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            app.RunFrame(frameDuration);
    }

    // Pointer, in screen pixels; each call is followed by one frame.
    void Press(float x) {
        input.Press(Engine::Vector2(x, 500.0f));
        pointerX = x;
        Step();
    }
    void MoveTo(float x) {
        input.Move(Engine::Vector2(x, 500.0f));
        pointerX = x;
        Step();
    }
    void Release() {
        input.Release(Engine::Vector2(pointerX, 500.0f));
        Step();
    }
    /// Press, move by `pixels` in steps of `step` (one frame each), release.
    void Swipe(float pixels, float step = 20.0f) {
        Press(270.0f);
        const float sign = pixels < 0.0f ? -1.0f : 1.0f;
        for (float moved = 0.0f; moved < std::fabs(pixels);) {
            const float d = std::fmin(step, std::fabs(pixels) - moved);
            moved += d;
            MoveTo(270.0f + sign * moved);
        }
        Release();
    }

    Engine::Transform& ItemTf(int i) const {
        return scroller->ItemList()[static_cast<std::size_t>(i)]->GetTransform();
    }
    /// An item's local position relative to the carousel's local centre.
    Engine::Vector3 Relative(int i) const { return ItemTf(i).LocalPosition() - scroller->LocalCenter(); }
    int CurrentIndex() const {
        return scroller->CurrentItem() ? scroller->CurrentItem()->ItemSequenceNumber() : -1;
    }
    std::vector<Engine::Vector3> Positions() const {
        std::vector<Engine::Vector3> result;
        for (std::size_t i = 0; i < scroller->ItemList().size(); ++i)
            result.push_back(ItemTf(static_cast<int>(i)).LocalPosition());
        return result;
    }
    int Sounds(const std::string& clip) { return Audio().PlayCount(clip); }
    static bool Shown(const Engine::Component* widget) { return widget->GetGameObject().ActiveSelf(); }

    Engine::LogCapture log; // validation of the plain fixture sets (no balls) stays out of the output
    Engine::Application& app = App();
    Engine::InputDriver input{app};
    std::vector<std::unique_ptr<MainGame::Balls::BallSet>> sets;
    std::vector<std::unique_ptr<Engine::Template>> templates;
    float pointerX = 0.0f;
    /// Duration of every frame the fixture runs.
    float frameDuration = Frame;

    Framework::CoinWallet* wallet = nullptr;
    MainGame::Shop::BallSetManager* manager = nullptr;
    Engine::GameObject* screen = nullptr;
    Engine::Camera* camera = nullptr;
    BallSetScroller* scroller = nullptr;
    BallSetShopPanel* panel = nullptr;
    Engine::Text* totalCoins = nullptr;
    Engine::Text* priceText = nullptr;
    Engine::Image* priceImg = nullptr;
    Engine::Button* selectButton = nullptr;
    Engine::Button* unlockButton = nullptr;
    Engine::Button* lockButton = nullptr;

private:
    template <class W> W& Widget(Engine::Scene& scene, const std::string& name) {
        return scene.CreateGameObject(name, &screen->GetTransform()).AddComponent<W>();
    }
};

inline void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace Tests
