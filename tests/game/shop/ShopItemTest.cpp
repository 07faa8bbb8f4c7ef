// Shop offers: unlocking with coins, the persisted choice of offer, and the validation of items and of the
// manager. The offers are templates with a renderer, the wallet is a live component of a scene.

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/MeshRenderer.h"
#include "framework/CoinWallet.h"
#include "game/balls/BallSet.h"
#include "game/shop/BallSetManager.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDirectory.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Engine::Preferences;
using MainGame::Balls::BallSet;
using MainGame::Shop::BallSetManager;
using MainGame::Shop::BallSetShopItem;

// The defaults describe a paid item with a renderer, so {"B", 10} is a complete offer.
struct Offer {
    std::string name;
    int price = 0;
    bool isFree = false;
    bool withRenderer = true;
};

// Owns the ball sets and item templates, while the manager's list and each purchaseObject hold
// plain pointers into them. Both vectors only grow, also across Start, and hold heap objects, so
// those pointers survive reallocation and a restart. The wallet and manager belong to the scene
// and last only until the next Start.
class ShopTest : public Tests::SceneFixture {
protected:
    // An empty path keeps the preferences in memory.
    void SetUp() override { Start({}); }

    /// A fresh application (preferences in memory, or in `dataDirectory`) whose scene holds a wallet.
    void Start(const std::filesystem::path& dataDirectory) {
        // The old manager goes with the old application, so the pointer is cleared first. `wallet`
        // needs no clearing, since loading the scene sets it again.
        manager = nullptr;
        Restart(1, dataDirectory);
        // Registered on each Start, because Restart replaces the application and its scenes with
        // it.
        app->RegisterScene("Shop", [this](Engine::Scene& scene) {
            wallet = &scene.CreateGameObject("Wallet").AddComponent<Framework::CoinWallet>();
        });
        app->LoadScene("Shop");
    }

    // Builds the template outside the scene and returns a reference into it. Any field may be
    // changed afterwards, as the validation test does with purchaseObject.
    BallSetShopItem& MakeItem(const Offer& offer) {
        sets.push_back(std::make_unique<BallSet>());
        auto itemTemplate = std::make_unique<Engine::Template>(offer.name);
        if (offer.withRenderer)
            itemTemplate->Root().AddComponent<Engine::MeshRenderer>(Engine::Mesh::Sphere(),
                                                                    Engine::Material{});
        auto& item = itemTemplate->Root().AddComponent<BallSetShopItem>();
        item.purchaseObject = sets.back().get();
        item.itemName = offer.name;
        item.price = offer.price;
        item.isFree = offer.isFree;
        // Moves only the owning pointer; the template stays where it is, so `item` is still valid
        // for the return.
        templates.push_back(std::move(itemTemplate));
        return item;
    }

    /// A manager in the scene holding one item per offer.
    BallSetManager& MakeManager(const std::vector<Offer>& offers, int defaultItemIndex = 0) {
        // Can be called several times in one application. Earlier managers stay in the scene, and
        // the member points to the latest.
        auto& object = app->ActiveScene()->CreateGameObject("Shop");
        manager = &object.AddComponent<BallSetManager>();
        for (const Offer& offer : offers)
            manager->ballSetShopItems.Add(&MakeItem(offer));
        // Stored as given, even outside the list; OnValidate is what clamps it.
        manager->defaultItemIndex = defaultItemIndex;
        return *manager;
    }

    // Only the first offer is free, so the default index 0 names a free item.
    static std::vector<Offer> FiveOffers() {
        return {{"A", 0, true}, {"B", 10}, {"C", 20}, {"D", 30}, {"E", 40}};
    }

    // Writes the preference behind the wallet's back, so OnBalanceChanged does not fire. The
    // wallet is already alive by then, and the tests rely on Balance() returning the new value.
    void SetBalance(int coins) { Preferences::SetInt(Framework::CoinWallet::BalanceKey, coins); }

    std::vector<std::unique_ptr<BallSet>> sets;
    std::vector<std::unique_ptr<Engine::Template>> templates;
    // A reference to the owning pointer, not to the application, so it follows each Restart.
    std::unique_ptr<Engine::Application>& app = application;
    Framework::CoinWallet* wallet = nullptr;
    BallSetManager* manager = nullptr;
};

// One row holds the state before Unlock, its result and the state after it. -1 stands for an
// absent key, which differs from a stored 0.
struct UnlockCase {
    const char* what;
    bool isFree;
    int price;
    int balance;
    int stored; // value under the item's name before; -1 = nothing stored
    bool unlockedBefore;
    bool result;
    int storedAfter; // -1 = nothing stored
    int balanceAfter;
};

TEST_F(ShopTest, UnlockPaysThePriceOnlyWhenTheBalanceCoversIt) {
    const UnlockCase cases[] = {
        {"free item, nothing stored", true, 50, 10, -1, true, true, -1, 10},
        {"balance equal to the price", false, 50, 50, -1, false, true, 1, 0},
        {"balance one short", false, 50, 49, -1, false, false, -1, 49},
        {"a stored 2 reads as locked and is paid for", false, 50, 80, 2, false, true, 1, 30},
        {"already unlocked costs nothing", false, 50, 80, 1, true, true, 1, 80},
    };
    // Each row gets a fresh application, so an unlock stored by one row cannot leak into the next
    // under the shared name SET.
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(c.what);
        Start({});
        BallSetShopItem& item = MakeItem({"SET", c.price, c.isFree});
        SetBalance(c.balance);
        if (c.stored >= 0)
            Preferences::SetInt("SET", c.stored);
        // The unlock must already be stored when the wallet announces the payment.
        int storedWhenPaid = -1;
        // Copies the stored value at the moment of the event. It stays -1 if the event never comes
        // or comes before the unlock is written.
        Engine::Handler<int, int> paid([&](int, int) { storedWhenPaid = Preferences::GetInt("SET", -1); });
        wallet->OnBalanceChanged.Add(paid);

        EXPECT_EQ(item.IsUnlocked(), c.unlockedBefore);
        EXPECT_EQ(item.Unlock(), c.result);
        EXPECT_EQ(Preferences::GetInt("SET", -1), c.storedAfter);
        EXPECT_EQ(wallet->Balance(), c.balanceAfter);
        // After the call the item is unlocked exactly when Unlock returned true, whether it was
        // paid for now, owned before or free.
        EXPECT_EQ(item.IsUnlocked(), c.result);
        // Only rows that charge coins announce a payment; free, refused and already owned rows
        // leave the balance alone.
        if (c.balanceAfter != c.balance) {
            EXPECT_EQ(storedWhenPaid, 1);
        }
        // The handler refers to a local of this round, while the wallet lives on until the next
        // Start, so it is taken off before the round ends.
        wallet->OnBalanceChanged.Remove(paid);
    }
}

// The name is the storage key. Of the three items named A the first is not reported and each later
// one is, which makes two equal lines.
TEST_F(ShopTest, ItemsOfOneNameShareTheirUnlockAndValidationNamesEachRepeat) {
    BallSetManager& shop = MakeManager({{"A", 0, true}, {"B", 5}, {"A", 5}, {"A", 5}});
    Engine::LogCapture log;
    shop.OnValidate();
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Each shop item should has a unique key name: A",
                                                      "Each shop item should has a unique key name: A"}));

    // Five coins pay for item 2 alone. Item 3 then reads as unlocked through the same key, while
    // B, at the same price, stays locked.
    SetBalance(5);
    auto items = *shop.ShopItems();
    EXPECT_FALSE(items[2]->IsUnlocked());
    EXPECT_TRUE(items[2]->Unlock());
    EXPECT_TRUE(items[3]->IsUnlocked());
    EXPECT_FALSE(items[1]->IsUnlocked());
    EXPECT_EQ(wallet->Balance(), 0);
}

// With the key absent the index comes from defaultItemIndex, and index 2 of the five offers is C.
TEST_F(ShopTest, NothingStoredMeansTheDefaultItem) {
    BallSetManager& shop = MakeManager(FiveOffers(), 2);
    EXPECT_FALSE(Preferences::HasKey(BallSetManager::CURRENT_ITEM_KEY));
    EXPECT_EQ(BallSetManager::CURRENT_ITEM_KEY, "TALOVA_CURRENT_ITEM");
    EXPECT_EQ(shop.CurrentItemIndex(), 2);
    EXPECT_EQ(shop.GetCurrentShopItem()->ItemName(), "C");
}

TEST_F(ShopTest, WritingTheChoiceStoresAndSavesOnlyIndicesOfTheList) {
    const Tests::TempDirectory temp;
    const auto& directory = temp.Path();
    // Replaces the in-memory application from SetUp with one that keeps its preferences in the
    // directory.
    Start(directory);
    BallSetManager& shop = MakeManager(FiveOffers());
    shop.SetCurrentItemIndex(1);
    // 5 is the first index past the list and -1 the last one before it. Each is ignored, so the
    // earlier 1 stays stored.
    for (int outside : {5, -1, 100}) {
        shop.SetCurrentItemIndex(outside);
        EXPECT_EQ(Preferences::GetInt("TALOVA_CURRENT_ITEM"), 1) << outside;
    }
    shop.SetCurrentItemIndex(4);
    EXPECT_EQ(shop.CurrentItemIndex(), 4);

    // Saved at once: a new run reads it from the file.
    std::ifstream file(directory / "preferences.json");
    // The file is read while the application is still running, so the value cannot come from a
    // save at shutdown.
    std::stringstream text;
    text << file.rdbuf();
    // The match includes the spacing after the colon, so it depends on how the preferences file is
    // formatted.
    EXPECT_NE(text.str().find("\"TALOVA_CURRENT_ITEM\": 4"), std::string::npos) << text.str();
    Start(directory);
    EXPECT_EQ(Preferences::GetInt("TALOVA_CURRENT_ITEM"), 4);
}

// Unlike the carousel, which clamps, the manager's plain getters give null for a bad index. Each
// of the two calls logs its own line, hence the pair.
TEST_F(ShopTest, AStoredIndexOutsideTheListGivesNothingWithAnErrorAndTheBoardFallsBackToTheDefault) {
    for (int stored : {7, -1}) {
        SCOPED_TRACE(stored);
        Start({});
        BallSetManager& shop = MakeManager(FiveOffers(), 1);
        // Written directly, because SetCurrentItemIndex would refuse these values.
        Preferences::SetInt("TALOVA_CURRENT_ITEM", stored);
        Engine::LogCapture log;
        EXPECT_EQ(shop.GetCurrentShopItem(), nullptr);
        EXPECT_EQ(shop.GetCurrentPurchaseObject(), nullptr);
        const std::string line =
            "IndexOutOfRangeException, There is no item at the: " + std::to_string(stored) +
            " index in the Shop Item List.";
        EXPECT_EQ(log.Errors(), (std::vector<std::string>{line, line}));

        log.Clear();
        // The failed lookup is still reported once before the default, index 1, is used.
        EXPECT_EQ(shop.GetCurrentPurchaseObjectOrDefault(), (*shop.ShopItems())[1]->PurchaseObject());
        EXPECT_EQ(log.Errors(), std::vector<std::string>{line});
    }
}

// 9 becomes 4, the last index, -3 becomes 0, and 3 is kept.
TEST_F(ShopTest, ValidationClampsTheDefaultIndexIntoTheList) {
    for (auto [authored, clamped] : {std::pair{9, 4}, std::pair{-3, 0}, std::pair{3, 3}}) {
        std::vector<Offer> offers = FiveOffers();
        // Every item is made free so that no clamped default can raise the paid-default error, and
        // the log must stay empty.
        for (Offer& offer : offers)
            offer.isFree = true;
        BallSetManager& shop = MakeManager(offers, authored);
        Engine::LogCapture log;
        shop.OnValidate();
        EXPECT_EQ(shop.defaultItemIndex, clamped) << authored;
        EXPECT_TRUE(log.Errors().empty());
    }
}

TEST_F(ShopTest, ValidationReportsAPaidDefaultMissingEntriesAndAnEmptyList) {
    {
        BallSetManager& shop = MakeManager({{"A", 0, true}, {"B", 10}}, 1);
        // The list is now A, null, B. Index 1 meets the gap; index 2, used below, meets B, which
        // costs 10 and is not free.
        shop.ballSetShopItems.Insert(1, nullptr);
        Engine::LogCapture log;
        shop.OnValidate();
        // The default index points at the missing entry: only the missing-entry line.
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"Detected an null items in the ShopItems."});
        shop.defaultItemIndex = 2;
        log.Clear();
        shop.OnValidate();
        EXPECT_EQ(log.Errors(),
                  (std::vector<std::string>{
                      "You should enable IsFree option in the ShopItem<T> component of a default item.",
                      "Detected an null items in the ShopItems."}));
    }
    {
        // An empty list reports just that one line, and the default lookup gives null because
        // there is no item to fall back to.
        BallSetManager& empty = MakeManager({});
        Engine::LogCapture log;
        empty.OnValidate();
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"ShopItems is empty!!!"});
        EXPECT_EQ(empty.GetCurrentPurchaseObjectOrDefault(), nullptr);
    }
}

// The good item is validated first in the same capture, so all three errors come from the bad one,
// in the order purchase object, price, renderer.
TEST_F(ShopTest, ItemValidationReportsEachBrokenField) {
    BallSetShopItem& good = MakeItem({"GOOD", 10});
    BallSetShopItem& bad = MakeItem({"", -1, false, false});
    bad.purchaseObject = nullptr;
    Engine::LogCapture log;
    good.OnValidate();
    EXPECT_TRUE(log.Errors().empty());
    bad.OnValidate();
    // Fatal, since the next lines index three entries.
    ASSERT_EQ(log.Errors().size(), 3u);
    EXPECT_EQ(log.Errors()[0], "Please set the purchaseObject variable.");
    EXPECT_EQ(log.Errors()[1], "ShopItem price can't be negative.");
    // rfind with position 0 tests for a prefix, so the rest of the message is left open.
    EXPECT_EQ(log.Errors()[2].rfind("Please add MeshRenderer", 0), 0u) << log.Errors()[2];
}

} // namespace
