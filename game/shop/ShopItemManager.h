#pragma once
// ShopItemManager<T>: the ordered list of a shop's offers, the offer used while the player has chosen
// nothing (defaultItemIndex, which must be free) and the persisted choice.
//
// The choice is stored in the preference store under CURRENT_ITEM_KEY ("TALOVA_CURRENT_ITEM"), the same key
// for every manager, as the 0-based index of the chosen offer. Reading it makes no range test; writing an
// index outside the list is ignored in silence. A stored index outside the list makes GetCurrentShopItem
// log an error and give nothing; the board, which cannot play without a ball set, asks
// GetCurrentPurchaseObjectOrDefault, which then falls back to the default offer.

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/prefs/Preferences.h"
#include "game/shop/ShopItem.h"

#include <optional>
#include <string>
#include <vector>

namespace MainGame::Shop {

template <class T> class ShopItemManager : public Engine::Component {
public:
    using Item = ShopItem<T>;
    using ItemArray = std::vector<Engine::Ref<Item>>;

    /// Authored: the offer used while nothing is stored.
    int defaultItemIndex = 0;
    /// Preference key of the chosen index, shared by every manager.
    static inline std::string CURRENT_ITEM_KEY = "TALOVA_CURRENT_ITEM";

    /// Reports a missing list, clamps defaultItemIndex into the list, and reports a default item that is
    /// not free, missing entries and repeated names.
    void OnValidate() override {
        const std::optional<ItemArray> items = ShopItems();
        if (!items) {
            Engine::Log::Error("ShopItems is null!!!");
            return;
        }
        if (items->empty()) {
            // Nothing to clamp to and no default to check: the shop needs at least one offer.
            Engine::Log::Error("ShopItems is empty!!!");
            return;
        }
        const int last = static_cast<int>(items->size()) - 1;
        defaultItemIndex = defaultItemIndex < 0 ? 0 : (defaultItemIndex > last ? last : defaultItemIndex);
        if (Item* defaultItem = (*items)[static_cast<std::size_t>(defaultItemIndex)].Get();
            defaultItem && !defaultItem->IsFree())
            Engine::Log::Error(
                "You should enable IsFree option in the ShopItem<T> component of a default item.");
        ValidateUniqueKeyName();
    }

    /// The offers in list order, or nothing when there is no list.
    virtual std::optional<ItemArray> ShopItems() const = 0;

    /// The stored choice, or defaultItemIndex when nothing is stored. No range test.
    int CurrentItemIndex() const { return Engine::Preferences::GetInt(CURRENT_ITEM_KEY, defaultItemIndex); }
    /// Stores and saves the choice; an index outside the list is ignored.
    void SetCurrentItemIndex(int value) {
        const std::optional<ItemArray> items = ShopItems();
        const int length = items ? static_cast<int>(items->size()) : 0;
        if (value < 0 || value >= length)
            return;
        Engine::Preferences::SetInt(CURRENT_ITEM_KEY, value);
        Engine::Preferences::Save();
    }

    /// The offer at CurrentItemIndex (possibly a missing entry); nothing, with an error line, when the
    /// stored index is outside the list.
    Item* GetCurrentShopItem() const {
        const std::optional<ItemArray> items = ShopItems();
        if (!items)
            return nullptr;
        const int index = CurrentItemIndex();
        if (index >= 0 && index < static_cast<int>(items->size()))
            return (*items)[static_cast<std::size_t>(index)].Get();
        Engine::Log::Error("IndexOutOfRangeException, There is no item at the: " +
                           std::to_string(CurrentItemIndex()) + " index in the Shop Item List.");
        return nullptr;
    }

    /// The purchase object of the current offer, or nothing.
    const T* GetCurrentPurchaseObject() const {
        Item* item = GetCurrentShopItem();
        return item ? item->PurchaseObject() : nullptr;
    }

    /// The purchase object of the current offer; when that gives nothing (a stale stored index, a missing
    /// entry), the default offer's. Nothing only when the default offer has none either.
    const T* GetCurrentPurchaseObjectOrDefault() const {
        if (const T* current = GetCurrentPurchaseObject())
            return current;
        const std::optional<ItemArray> items = ShopItems();
        if (!items || defaultItemIndex < 0 || defaultItemIndex >= static_cast<int>(items->size()))
            return nullptr;
        Item* defaultItem = (*items)[static_cast<std::size_t>(defaultItemIndex)].Get();
        return defaultItem ? defaultItem->PurchaseObject() : nullptr;
    }

protected:
    ShopItemManager() = default;
    ShopItemManager(const ShopItemManager&) = default;

private:
    void ValidateUniqueKeyName() const {
        const std::optional<ItemArray> items = ShopItems();
        if (!items)
            return;
        std::vector<std::string> seen;
        for (const auto& entry : *items) {
            Item* item = entry.Get();
            if (!item) {
                Engine::Log::Error("Detected an null items in the ShopItems.");
                continue;
            }
            bool repeated = false;
            for (const auto& seenName : seen)
                repeated = repeated || seenName == item->ItemName();
            if (repeated)
                Engine::Log::Error("Each shop item should has a unique key name: " + item->ItemName());
            else
                seen.push_back(item->ItemName());
        }
    }
};

} // namespace MainGame::Shop
