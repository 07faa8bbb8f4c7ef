// The shipped shop: the ball sets on sale, the models the carousel shows, and the shop screen as the main
// scene builds it (layers, cameras, the row following the finger on screen, the buttons' wiring).

#include "content/balls/BallTemplates.h"
#include "content/scenes/GameLayers.h"
#include "content/shop/BallSetCatalog.h"
#include "content/shop/BallSetShopItems.h"
#include "content/shop/BallShapes.h"
#include "content/shop/ShopCarouselBuilder.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/InputDriver.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/MeshRenderer.h"
#include "framework/CoinWallet.h"
#include "framework/SoundManager.h"
#include "game/balls/Ball.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/ScrollerStyleName.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <set>

namespace {

using MainGame::Balls::Ball;
using MainGame::Balls::BallSet;
using MainGame::Balls::BallType;
using MainGame::Shop::ScrollerStyle;

// The catalogue tests compare the ball sets by colour and mesh, and the item tests match each
// carousel model with the set at the same index. The screen tests then build a small scene with
// only a wallet, sounds, a camera, the set manager and the carousel, and drag across it. There the
// order is Build, Show, Drag, Release, because the carousel has no items until it is first shown.
// This colour order is shared: a model's child k must look like the set's ball of colour k.
constexpr BallType Colours[] = {BallType::Red,   BallType::Purple, BallType::Yellow,
                                BallType::Green, BallType::Blue,   BallType::Grey};

// Nothing is checked on the way: the set must have a ball of this type, and that ball a mesh
// renderer. The reference points into the template and lives only as long as it does.
const Engine::MeshRenderer& LookOf(const BallSet& set, BallType type) {
    return *set.GetBall(type)->GetGameObject().GetComponent<Engine::MeshRenderer>();
}

float ColourDistance(const Engine::Color& a, const Engine::Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

TEST(ShopCatalogTest, SellsAtLeastFiveCompleteSetsWhoseColoursTellApart) {
    const auto& sets = Content::BallSetCatalog::Get().Sets();
    // A fatal check, since front() on an empty list is undefined.
    ASSERT_GE(sets.size(), 5u);
    EXPECT_EQ(sets.front(), &Content::BallTemplates::Get().DefaultSet())
        << "the ball content's default leads";
    std::set<std::string> names;
    for (const BallSet* set : sets) {
        SCOPED_TRACE(set->Name());
        names.insert(set->Name());
        // A new capture for each set, so that whatever Validate reports belongs to the set named
        // in the trace.
        Engine::LogCapture log;
        set->Validate();
        EXPECT_TRUE(log.Lines().empty());
        // Starting k after i takes each pair once and never a colour with itself: 15 pairs for six
        // colours.
        for (std::size_t i = 0; i < std::size(Colours); ++i)
            for (std::size_t k = i + 1; k < std::size(Colours); ++k)
                EXPECT_GT(ColourDistance(LookOf(*set, Colours[i]).GetMaterial().color,
                                         LookOf(*set, Colours[k]).GetMaterial().color),
                          0.2f)
                    << static_cast<int>(Colours[i]) << " and " << static_cast<int>(Colours[k])
                    << " look alike";
    }
    // The set of names drops duplicates, so a smaller count means two sets share a name.
    EXPECT_EQ(names.size(), sets.size());
}

TEST(ShopCatalogTest, TheShapesSetTellsEveryColourApartWithoutColourAndGreyStandsOut) {
    const BallSet* shapes = nullptr;
    for (const BallSet* set : Content::BallSetCatalog::Get().Sets())
        if (set->Name() == "Shapes")
            shapes = set;
    ASSERT_NE(shapes, nullptr);
    std::set<const Engine::Mesh*> meshes;
    for (BallType type : Colours) {
        const auto& mesh = LookOf(*shapes, type).GetMesh();
        // Meshes are told apart by address: two colours sharing one mesh would leave five entries
        // instead of six.
        meshes.insert(mesh.get());
        EXPECT_NE(mesh, Content::BallTemplates::BallMesh());
    }
    EXPECT_EQ(meshes.size(), 6u) << "one shape per colour";

    // A set whose grey ball has a mesh of its own must not use that mesh for another colour, or
    // the grey one would not stand out by shape.
    for (const BallSet* set : Content::BallSetCatalog::Get().Sets()) {
        if (LookOf(*set, BallType::Grey).GetMesh() == Content::BallTemplates::BallMesh())
            continue; // a round grey ball: told apart by its colour, checked above
        for (BallType type :
             {BallType::Red, BallType::Purple, BallType::Yellow, BallType::Green, BallType::Blue})
            EXPECT_NE(LookOf(*set, type).GetMesh(), LookOf(*set, BallType::Grey).GetMesh()) << set->Name();
    }
}

TEST(ShopCatalogTest, ShapedBallsFitTheBallTheyStandFor) {
    for (const auto& mesh :
         {Content::BallShapes::Cube(), Content::BallShapes::Diamond(), Content::BallShapes::Ring(),
          Content::BallShapes::Can(), Content::BallShapes::Cross(), Content::BallShapes::Mine(),
          Content::BallShapes::Gem()}) {
        SCOPED_TRACE(mesh->Name());
        // The reach is the distance from the origin to the farthest vertex, so corners count and
        // not only the width. A cube with a half side of 0.6 reaches about 1.04 and fits; one with
        // 0.7 reaches about 1.21 and is too large.
        float reach = 0.0f;
        for (const Engine::Vertex& v : mesh->Vertices())
            reach = std::fmax(reach, glm::length(v.position));
        EXPECT_LE(reach, 1.2f) << "it barely leaves the radius-1 collider";
        EXPECT_GE(mesh->LocalBounds().extents.x, 0.6f) << "it does not look much smaller than a ball";
        EXPECT_FALSE(mesh->Indices().empty());
    }
}

TEST(ShopItemsTest, OneModelPerSetOnTheShopLayerShowingItsSixBalls) {
    const auto& sets = Content::BallSetCatalog::Get().Sets();
    const auto& items = Content::BallSetShopItems::Get().Items();
    // Fatal, because the loop uses one index for both lists.
    ASSERT_EQ(items.size(), sets.size());
    std::set<std::string> names;
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& item = *items[i];
        EXPECT_EQ(item.PurchaseObject(), sets[i]);
        names.insert(item.ItemName());
        // Only the first set is free, and each later one must cost strictly more than the one
        // before it, so equal prices fail too.
        EXPECT_EQ(item.IsFree(), i == 0);
        if (i > 0) {
            EXPECT_GT(item.Price(), items[i - 1]->Price());
        }
        const Engine::Transform& root = item.GetTransform();
        EXPECT_EQ(root.GetGameObject().Layer(), Content::GameLayers::ShopItem);
        // Fatal, since the loop below asks for children 0 to 5 without looking at the count again.
        ASSERT_EQ(root.ChildCount(), 6u);
        for (std::size_t k = 0; k < 6; ++k) {
            const Engine::GameObject& ball = root.GetChild(k).GetGameObject();
            EXPECT_EQ(ball.Layer(), Content::GameLayers::ShopItem);
            const auto* renderer = ball.GetComponent<Engine::MeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            EXPECT_EQ(renderer->GetMesh(), LookOf(*sets[i], Colours[k]).GetMesh());
            EXPECT_EQ(renderer->GetMaterial().color, LookOf(*sets[i], Colours[k]).GetMaterial().color);
        }
    }
    EXPECT_EQ(names.size(), items.size());
}

class ShopScreenTest : public Tests::SceneFixture {
protected:
    // The scene ends while `log` still captures what it says.
    void TearDown() override { application.reset(); }

    // The camera, manager and parts are set inside the scene callback, so they can be used only
    // after LoadScene has run it. The balance is stored first, for the wallet that the callback
    // creates.
    void Build(ScrollerStyle style, int balance, bool menuFrame = false) {
        Engine::Preferences::SetInt(Framework::CoinWallet::BalanceKey, balance);
        // Style and menuFrame are captured by value, since the application keeps the callback and
        // may run it after Build has returned.
        app.RegisterScene("Main", [=, this](Engine::Scene& scene) {
            Engine::GameObject& services = scene.CreateGameObject("Services");
            services.AddComponent<Framework::CoinWallet>();
            services.AddComponent<Framework::SoundManager>();
            mainCamera = &scene.CreateGameObject("Main Camera").AddComponent<Engine::Camera>();
            manager = &scene.CreateGameObject("Shop").AddComponent<MainGame::Shop::BallSetManager>();
            // The manager gets its items before the carousel is built on it.
            Content::BallSetShopItems::Get().Fill(*manager);
            Content::ShopCarouselOptions options;
            options.style = style;
            options.mainCamera = mainCamera;
            // Without a text from the frame the carousel gets null here. With one, it writes the
            // balance there and makes no title or close button, as the last test checks.
            options.frameCoins =
                menuFrame ? &scene.CreateGameObject("FrameCoins").AddComponent<Engine::Text>() : nullptr;
            options.onClose = Engine::Handler<>([this] { ++closed; });
            parts = Content::BuildShopCarousel(scene, *manager, options);
        });
        app.LoadScene("Main");
        app.RunFrame(Tests::Frame);
    }
    // Plays the menu layer's part by switching the screen on. The frame after it lets the scroller
    // create its items.
    void Show() {
        parts.screen->SetActive(true);
        app.RunFrame(Tests::Frame);
    }
    // Projects the item through the carousel's own camera. The index is not checked, so Show must
    // have filled the list first.
    float ScreenX(int item) const {
        return parts.camera
            ->WorldToScreenPoint(
                parts.scroller->ItemList()[static_cast<std::size_t>(item)]->GetTransform().Position())
            .x;
    }
    // Leaves the finger down, so positions can be read in mid-drag and Release has to follow. A
    // drag of -260 moves in steps of -65 from 270 to 205, 140, 75 and 10.
    void Drag(float pixels) {
        const float step = pixels / 4.0f;
        input.Press({270.0f, 480.0f});
        app.RunFrame(Tests::Frame);
        for (int i = 1; i <= 4; ++i) {
            input.Move({270.0f + step * static_cast<float>(i), 480.0f});
            app.RunFrame(Tests::Frame);
        }
    }
    void Release() {
        input.Release({270.0f, 480.0f});
        // Positions are exact only once the snap has ended, so frames are run here before a test
        // reads them.
        for (int i = 0; i < 30; ++i)
            app.RunFrame(Tests::Frame);
    }

    Engine::LogCapture log;
    Engine::Application& app = App();
    // Members are initialised in the order they are declared, so this has to stay below app, which
    // it is built from.
    Engine::InputDriver input{app};
    Engine::Camera* mainCamera = nullptr;
    MainGame::Shop::BallSetManager* manager = nullptr;
    Content::ShopCarouselParts parts;
    int closed = 0;
};

TEST_F(ShopScreenTest, SetsUpWhenFirstShownAndOnlyTheCarouselCameraSeesTheModels) {
    Build(ScrollerStyle::Line, 0);
    EXPECT_FALSE(parts.screen->ActiveSelf()) << "the menu layer shows the shop";
    EXPECT_TRUE(parts.scroller->ItemList().empty());

    Show();
    ASSERT_EQ(parts.scroller->ItemList().size(), Content::BallSetShopItems::Get().Items().size());
    EXPECT_EQ(parts.camera->CullingMask(), Content::GameLayers::Bit(Content::GameLayers::ShopItem));
    EXPECT_EQ(mainCamera->CullingMask() & Content::GameLayers::Bit(Content::GameLayers::ShopItem), 0);
    // A mask of 0 would pass the line above while drawing nothing at all.
    EXPECT_NE(mainCamera->CullingMask(), 0);
    EXPECT_GT(parts.camera->Depth(), mainCamera->Depth());
    EXPECT_TRUE(parts.camera->Orthographic());
    for (const auto& item : parts.scroller->ItemList()) {
        EXPECT_EQ(item->GetGameObject().Layer(), Content::GameLayers::ShopItem);
        for (std::size_t k = 0; k < item->GetTransform().ChildCount(); ++k)
            EXPECT_EQ(item->GetTransform().GetChild(k).GetGameObject().Layer(),
                      Content::GameLayers::ShopItem);
    }
    EXPECT_NEAR(ScreenX(0), 270.0f, 1.0f) << "the current item stands in the middle of the screen";
    EXPECT_GT(ScreenX(1), 270.0f + 100.0f) << "the next one waits to its right";
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// Adds the scroller style as a parameter, so the test below runs once as a row and once as a ring.
class ShopScreenStyleTest : public ShopScreenTest, public ::testing::WithParamInterface<ScrollerStyle> {};

TEST_P(ShopScreenStyleTest, TheItemsFollowTheFingerOnScreen) {
    Build(GetParam(), 0);
    Show();
    EXPECT_EQ(parts.camera->Orthographic(), GetParam() == ScrollerStyle::Line);
    const float before = ScreenX(0);
    Drag(40.0f);
    // The orthographic camera turns equal distances into equal pixels, so the row can be held to
    // the finger's 40 pixels. The ring turns and is seen in perspective, so only the direction and
    // a least movement are checked.
    if (GetParam() == ScrollerStyle::Line) {
        EXPECT_NEAR(ScreenX(0) - before, 40.0f, 1.5f) << "the row moves exactly with the finger";
    } else {
        EXPECT_GT(ScreenX(0) - before, 5.0f);
    }
    Release();
    // The ring stops within 0.01 radians of its step: a few pixels at the camera's distance.
    const float tolerance = GetParam() == ScrollerStyle::Line ? 1.0f : 6.0f;
    EXPECT_NEAR(ScreenX(0), before, tolerance) << "a short drag snaps back";

    // With the row's 3.6 units per item and 0.0125 units per pixel, 260 pixels are 3.25 units,
    // about 0.9 of an item, so the snap goes on to the next one. The 40 pixels above are only 0.14
    // of an item and fall back.
    Drag(-260.0f);
    Release();
    EXPECT_EQ(parts.scroller->CurrentItem()->ItemSequenceNumber(), 1);
    EXPECT_NEAR(ScreenX(1), 270.0f, tolerance);
}

INSTANTIATE_TEST_SUITE_P(, ShopScreenStyleTest, ::testing::Values(ScrollerStyle::Line, ScrollerStyle::Circle),
                         Tests::ScrollerStyleName);

TEST_F(ShopScreenTest, TheButtonsBuyAndChooseTheCentredSet) {
    Build(ScrollerStyle::Line, 60);
    Show();
    Drag(-260.0f);
    Release();
    const auto& item = *parts.scroller->CurrentItem();
    ASSERT_EQ(item.ItemSequenceNumber(), 1);
    // The purchase below needs a price within the 60 coins. At a price of 50, for example, the
    // balance afterwards must be 10.
    ASSERT_LE(item.Price(), 60);
    ASSERT_TRUE(parts.unlockButton->GetGameObject().ActiveSelf());

    parts.unlockButton->Click();
    EXPECT_EQ(Framework::CoinWallet::Instance()->Balance(), 60 - item.Price());
    EXPECT_TRUE(parts.selectButton->GetGameObject().ActiveSelf());
    parts.selectButton->Click();
    EXPECT_EQ(manager->GetCurrentPurchaseObject(), Content::BallSetCatalog::Get().Sets()[1]);

    ASSERT_NE(parts.closeButton, nullptr);
    parts.closeButton->Click();
    // The handler given to the carousel in Build counts its calls, so a close reported twice would
    // fail as well.
    EXPECT_EQ(closed, 1);
}

TEST_F(ShopScreenTest, InTheMenuLayersFrameTheBalanceGoesToTheFramesCoinText) {
    Build(ScrollerStyle::Line, 75, true);
    Show();
    EXPECT_EQ(parts.title, nullptr);
    EXPECT_EQ(parts.closeButton, nullptr);
    ASSERT_NE(parts.totalCoins, nullptr);
    EXPECT_EQ(parts.totalCoins->GetText(), "75");
    // The name shows that the balance went into the text made by Build and not into one of the
    // carousel's own.
    EXPECT_EQ(parts.totalCoins->GetGameObject().Name(), "FrameCoins");
}

} // namespace
