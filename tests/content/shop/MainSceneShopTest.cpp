// The shop inside the real main scene: the title's shop button shows the carousel in the menu layer's frame,
// its back button hides it, a set bought and selected there is the set of the next board's balls, and the
// shop shows which set of how many is in the middle and whether it is the one in use.

#include "content/scenes/MainScene.h"
#include "content/shop/BallSetCatalog.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/InputDriver.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/MeshRenderer.h"
#include "framework/CoinWallet.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/MenuPalette.h"
#include "game/balls/Ball.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h"
#include "game/shop/BallSetScroller.h"
#include "game/shop/BallSetShopPanel.h"
#include "game/shop/ShopItemStatus.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using MainGame::Balls::Ball;

// These tests drive the shop by clicks and swipes in the loaded main scene and read the outcome
// from the labels, the wallet, the preferences and the balls. SetUp stores a balance, loads the
// scene and finds the menu; OpenShop then finds the shop screen, which the panel, scroller and
// status checks need. A swipe brings a set to the middle, and the unlock and select buttons act on
// that set. State shown on labels is read after at least one more frame.
class MainSceneShopTest : public Tests::SceneFixture {
protected:
    // The scene ends while `log` still captures what it says.
    void TearDown() override { application.reset(); }
    void SetUp() override {
        // The balance goes into the preferences before the scene loads, so the wallet starts from
        // it; the first test reads it back as "1000".
        Engine::Preferences::SetInt(Framework::CoinWallet::BalanceKey, 1000);
        Content::RegisterMainScene(app);
        app.LoadScene(Content::MainSceneName);
        Run(2);
        menu = Scene().FindObjectOfType<Framework::MenuLayer>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use menu without
        // checking it again.
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Scene().Find("ShopScreen"), nullptr) << "the game opens on the title, the shop hidden";
    }
    void OpenShop() {
        menu->GetWidgets().shop->Click();
        Run(1);
        // The lookup finds nothing while the shop is hidden, as SetUp expects, so it has to follow
        // the click and a frame.
        shopScreen = Scene().Find("ShopScreen");
        ASSERT_NE(shopScreen, nullptr);
    }
    Engine::Scene& Scene() { return *app.ActiveScene(); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            app.RunFrame(Tests::Frame);
    }
    MainGame::Shop::BallSetScroller& Scroller() {
        return *shopScreen->GetComponentInChildren<MainGame::Shop::BallSetScroller>();
    }
    MainGame::Shop::BallSetShopPanel& Panel() {
        return *shopScreen->GetComponentInChildren<MainGame::Shop::BallSetShopPanel>();
    }
    /// Swipes left by whole items, one 50-pixel step a frame, and lets the snap finish.
    void SwipeToNext(int items) {
        Engine::InputDriver input(app);
        const float pixels = 288.0f * static_cast<float>(items); // 3.6 units per item at 0.0125 per pixel
        input.Press({500.0f, 480.0f});
        Run(1);
        // For one item the finger moves to 450, 400, 350, 300 and 250, and the release at 212 adds
        // the remaining 38 of the 288 pixels. From two items on, the release point has a negative
        // x: 500 - 576 = -76.
        for (float moved = 50.0f; moved <= pixels; moved += 50.0f) {
            input.Move({500.0f - moved, 480.0f});
            Run(1);
        }
        input.Release({500.0f - pixels, 480.0f});
        Run(30);
    }

    Engine::LogCapture log;
    Engine::Application& app = App();
    // Both pointers are borrowed from the loaded scene. shopScreen stays null until OpenShop has
    // run, so Scroller and Panel must not be called before it.
    Framework::MenuLayer* menu = nullptr;
    Engine::GameObject* shopScreen = nullptr;
};

TEST_F(MainSceneShopTest, TheTitlesShopButtonShowsTheCarouselAndBackHidesIt) {
    OpenShop();
    EXPECT_EQ(Scroller().ItemList().size(), Content::BallSetCatalog::Get().Sets().size());
    // This compares the two references and not their texts: the panel must write into the very
    // text object that the menu shows.
    EXPECT_EQ(Panel().totalCoins.Get(), menu->GetWidgets().shopCoins.Get())
        << "the balance shows once, in the menu's frame";
    EXPECT_EQ(menu->GetWidgets().shopCoins->GetText(), "1000");

    menu->GetWidgets().shopBack->Click();
    Run(1);
    // The pointer kept by OpenShop is used here, as a lookup by name would not find the hidden
    // screen.
    EXPECT_FALSE(shopScreen->ActiveInHierarchy());
    EXPECT_FALSE(menu->ShopOpen());
}

TEST_F(MainSceneShopTest, ASetBoughtAndSelectedInTheShopIsTheSetOfTheNextBoard) {
    // The last index is the longest way along the row. With five sets it is 4, which makes a swipe
    // of 4 * 288 = 1152 pixels.
    const std::size_t last = Content::BallSetCatalog::Get().Sets().size() - 1;
    const MainGame::Balls::BallSet& chosen = *Content::BallSetCatalog::Get().Sets()[last];
    OpenShop();
    SwipeToNext(static_cast<int>(last));
    ASSERT_EQ(Scroller().CurrentItem()->ItemSequenceNumber(), static_cast<int>(last));

    // The order matters: a set must be owned before it can be selected. The 1000 coins from SetUp
    // have to cover this set's price, or the preference below would not change.
    Panel().unlockButton->Click();
    Panel().selectButon->Click();
    EXPECT_EQ(Engine::Preferences::GetInt("TALOVA_CURRENT_ITEM"), static_cast<int>(last));
    menu->CloseShop();
    Run(1);

    MainGame::Flow::GameManager::Instance()->StartGame();
    Run(10);
    const auto balls = Scene().FindObjectsOfType<Ball>();
    ASSERT_FALSE(balls.empty());
    for (const Ball* ball : balls) {
        // The balls on the board differ in type, so each is compared with the chosen set's
        // template of its own type, by mesh and by colour.
        const Ball* ballTemplate = chosen.GetBall(ball->Type());
        ASSERT_NE(ballTemplate, nullptr);
        const auto& look = *ballTemplate->GetGameObject().GetComponent<Engine::MeshRenderer>();
        const auto& seen = *ball->GetGameObject().GetComponent<Engine::MeshRenderer>();
        EXPECT_EQ(seen.GetMesh(), look.GetMesh());
        EXPECT_EQ(seen.GetMaterial().color, look.GetMaterial().color);
    }
}

TEST_F(MainSceneShopTest, TheShopSaysWhereThePlayerStandsWithEachSetAndCelebratesAPurchase) {
    OpenShop();
    const auto& status = *shopScreen->GetComponent<MainGame::Shop::ShopItemStatus>();
    Run(1);
    EXPECT_EQ(status.nameText->GetText(), Content::BallSetCatalog::Get().Sets()[0]->Name());
    EXPECT_EQ(status.Status(), "In use") << "the free set is the one in use";

    SwipeToNext(1);
    const int price = Scroller().CurrentItem()->Price();
    ASSERT_GT(price, 0);
    EXPECT_EQ(status.nameText->GetText(), Content::BallSetCatalog::Get().Sets()[1]->Name());
    EXPECT_EQ(status.Status(), "") << "affordable: the unlock button speaks for itself";
    auto& wallet = *Framework::CoinWallet::Instance();
    // Leaves the wallet exactly 3 coins short. With a price of 50 and a balance of 1000, 953 are
    // removed and 47 stay; taking 2 more leaves 45, which is 5 short.
    wallet.Remove(wallet.Balance() - (price - 3));
    Run(1);
    EXPECT_EQ(status.Status(), "Need 3 more coins");
    wallet.Remove(2);
    Run(1);
    EXPECT_EQ(status.Status(), "Need 5 more coins");

    wallet.Add(100);
    Run(1);
    // Checked while the set is affordable but not bought, so the celebration after the click can
    // only come from the purchase.
    EXPECT_FALSE(status.Celebrating());
    Panel().unlockButton->Click();
    Run(1);
    EXPECT_TRUE(status.Celebrating()) << "a purchase is celebrated";
    EXPECT_TRUE(status.celebrationText->GetGameObject().ActiveSelf());
    // Buying does not select: the set stays merely owned until the select button is clicked at the
    // end.
    EXPECT_EQ(status.Status(), "Owned");
    Run(120); // two seconds
    EXPECT_FALSE(status.Celebrating()) << "briefly";
    Panel().selectButon->Click();
    Run(1);
    EXPECT_EQ(status.Status(), "In use");
}

TEST_F(MainSceneShopTest, TheSelectButtonSaysInUseOnTheChosenSetAndThePageSaysWhichSetOfHowMany) {
    const std::string sets = std::to_string(Content::BallSetCatalog::Get().Sets().size());
    OpenShop();
    Run(1);
    const auto& status = *shopScreen->GetComponent<MainGame::Shop::ShopItemStatus>();
    // This button and the page text are taken once and read again after the shop was closed and
    // reopened, so the test relies on the screen being hidden and not rebuilt.
    Engine::Button& select = *Panel().selectButon;
    const Engine::Text& page = *status.pageText;
    ASSERT_TRUE(page.IsActiveAndEnabled());
    const auto inUse = [&](const std::string& where) {
        SCOPED_TRACE(where);
        EXPECT_TRUE(select.IsActiveAndEnabled());
        EXPECT_EQ(select.Label(), "IN USE");
        EXPECT_FALSE(select.Interactable()) << "nothing to choose";
        EXPECT_NE(select.GetColor(), Framework::MenuPalette::Green) << "not the colour of an action";
    };
    inUse("the free set, in use from the start");
    // The page counts from 1 while the item's sequence number and the stored preference count from
    // 0, so the set stored as 1 below is page 2.
    EXPECT_EQ(page.GetText(), "1 / " + sets);

    SwipeToNext(1);
    EXPECT_EQ(page.GetText(), "2 / " + sets);
    Panel().unlockButton->Click();
    Run(1);
    ASSERT_TRUE(select.IsActiveAndEnabled());
    EXPECT_EQ(select.Label(), "SELECT") << "owned, not in use";
    EXPECT_TRUE(select.Interactable());
    EXPECT_EQ(select.GetColor(), Framework::MenuPalette::Green);
    select.Click();
    Run(1);
    EXPECT_EQ(Engine::Preferences::GetInt("TALOVA_CURRENT_ITEM"), 1);
    inUse("just selected");

    // Opened again, the shop starts on the set in use, and says so.
    menu->CloseShop();
    Run(1);
    OpenShop();
    Run(1);
    EXPECT_EQ(page.GetText(), "2 / " + sets);
    inUse("opened again");
}

} // namespace
