#pragma once
// ShopItem<T>: one offer of the shop, a component on the offer's template (the model the carousel shows).
// It holds the thing sold (its purchase object), a price in coins, a name that is unique among the offers of
// its manager, and a flag that makes it free.
//
// The unlock state persists in the preference store: the key is the item's name exactly as authored, and
// the value 1 means unlocked (absent or any other value: locked). Two items of the same name share it.
// The purchase object is shared read-only data owned by the content; the item only refers to it.

#include "engine/core/Component.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/MeshRenderer.h"
#include "framework/CoinWallet.h"
#include "game/settings/ValidateUtilities.h"

#include <string>

namespace MainGame::Shop {

template <class T> class ShopItem : public Engine::Component {
    ENGINE_COMPONENT(ShopItem)
public:
    // Authored.
    const T* purchaseObject = nullptr;
    /// Price in coins; must not be negative.
    int price = 0;
    /// Unique within the manager; also the preference key of the unlock state.
    std::string itemName;
    /// A free item is always unlocked.
    bool isFree = false;

    const std::string& ItemName() const { return itemName; }
    int Price() const { return price; }
    bool IsFree() const { return isFree; }
    const T* PurchaseObject() const { return purchaseObject; }
    /// The item's index in its manager's list; set by the carousel on the copies it shows.
    int ItemSequenceNumber() const { return itemSequenceNumber; }
    void SetItemSequenceNumber(int value) { itemSequenceNumber = value; }

    /// Reports a missing purchase object, a negative price, a missing name and a missing renderer.
    void OnValidate() override {
        using Settings::ValidateUtilities;
        ValidateUtilities::ValidateCondition(
            purchaseObject, [](const T* value) { return value != nullptr; },
            "Please set the purchaseObject variable.");
        ValidateUtilities::ValidateCondition(
            price, [](int value) { return value >= 0; }, "ShopItem price can't be negative.");
        // Any text counts as a name, the empty one too: an authored string is never absent.
        ValidateUtilities::ValidateCondition(
            &itemName, [](const std::string* value) { return value != nullptr; },
            "Please give this item a name.");
        ValidateUtilities::ValidateExistComponent(&GetGameObject(),
                                                  Settings::ComponentType::Of<Engine::MeshRenderer>());
    }

    /// Free, or the preference store holds 1 under the item's name.
    virtual bool IsUnlocked() const { return isFree || Engine::Preferences::GetInt(itemName, 0) == 1; }

    /// Unlocks the item by paying its price. Already unlocked: true, nothing charged. A balance below the
    /// price (or no wallet in the scene): false, nothing stored or charged. Otherwise the unlock is stored
    /// and saved first, then the price is taken from the coin wallet. Returns whether the item is unlocked
    /// afterwards.
    virtual bool Unlock() {
        if (IsUnlocked())
            return true;
        Framework::CoinWallet* wallet = Framework::CoinWallet::Instance();
        if (!wallet || wallet->Balance() < Price())
            return false;
        Engine::Preferences::SetInt(itemName, 1);
        Engine::Preferences::Save();
        wallet->Remove(Price());
        return true;
    }

private:
    int itemSequenceNumber = 0;
};

} // namespace MainGame::Shop
