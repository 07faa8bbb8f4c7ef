#pragma once
// ShopPanel<T>: the shop screen's texts and purchase flow around a carousel (ShopItemScroller<T>): the coin
// balance, the current item's price, and one of three buttons: select (the item is owned), unlock (the
// player can pay for it) or locked (the player cannot). Unlocking pays with coins and stores the unlock;
// selecting stores the choice the next board uses.
//
// Contract:
// - It refreshes inside the carousel's OnStepped, at the end of each of the carousel's frames, so it always
//   shows the current item the carousel has just settled on. The buttons follow the item only in a frame
//   whose current item differs from the last one (LastCurrentItem), so after a drag that ends on the same
//   item they stay as they were.
// - UnlockItem and SelectItem are meant for the unlock and select buttons' OnClick; without a current item
//   they do nothing.
// - The carousel and the widgets are non-owning references authored by the scene builder before activation;
//   a missing widget is skipped. The coin wallet and the sound manager are the framework's live instances.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/CoinWallet.h"
#include "framework/SoundManager.h"
#include "game/shop/ShopItemScroller.h"

#include <string>

namespace MainGame::Shop {

template <class T> class ShopPanel : public Engine::Component {
public:
    using Item = ShopItem<T>;

    // Authored.
    /// The carousel whose current item the panel shows and sells.
    Engine::Ref<ShopItemScroller<T>> scroller;
    Engine::Ref<Engine::Text> totalCoins;
    Engine::Ref<Engine::Text> priceText;
    Engine::Ref<Engine::Image> priceImg;
    Engine::Ref<Engine::Button> selectButon;
    Engine::Ref<Engine::Button> unlockButton;
    Engine::Ref<Engine::Button> lockButton;

    /// Subscribes the refresh to the carousel's OnStepped, for the panel's life.
    void Awake() override {
        OnSteppedHandle = Engine::Handler<>::Bind(this, &ShopPanel::RefreshTextsAndButtons);
        if (auto* carousel = scroller.Get())
            Subscribe(carousel->OnStepped, OnSteppedHandle);
    }

    /// Pays for the current item; on success swaps unlock for select and plays the unlock sound (also when
    /// it was unlocked already).
    void UnlockItem() {
        Item* item = CurrentItem();
        if (!item || !item->Unlock())
            return;
        Show(unlockButton.Get(), false);
        Show(selectButon.Get(), true);
        if (auto* sounds = Framework::SoundManager::Instance())
            sounds->PlayOnce(sounds->unlock);
    }

    /// Stores the current item as the player's choice (the next board uses its purchase object).
    void SelectItem() {
        auto* carousel = scroller.Get();
        auto* manager = carousel ? carousel->ShopItemManager() : nullptr;
        Item* item = CurrentItem();
        if (manager && item)
            manager->SetCurrentItemIndex(item->ItemSequenceNumber());
    }

    /// The balance, the price (hidden for a free item; an item bought still shows it) and, when the current
    /// item changed, the button that fits it.
    void RefreshTextsAndButtons() {
        const auto* wallet = Framework::CoinWallet::Instance();
        const int balance = wallet ? wallet->Balance() : 0;
        if (auto* text = totalCoins.Get())
            text->SetText(std::to_string(balance));
        Item* item = CurrentItem();
        if (!item)
            return;
        if (item->IsFree()) {
            Show(priceText.Get(), false);
            Show(priceImg.Get(), false);
        } else {
            if (auto* text = priceText.Get()) {
                text->SetText(std::to_string(item->Price()));
                Show(text, true);
            }
            Show(priceImg.Get(), true);
        }
        if (item == scroller->LastCurrentItem())
            return;
        if (item->IsUnlocked()) {
            Show(unlockButton.Get(), false);
            Show(lockButton.Get(), false);
            Show(selectButon.Get(), true);
        } else {
            Show(selectButon.Get(), false);
            const bool affordable = balance >= item->Price();
            Show(unlockButton.Get(), affordable);
            Show(lockButton.Get(), !affordable);
        }
    }

    Engine::Handler<> OnSteppedHandle;

protected:
    ShopPanel() = default;
    ShopPanel(const ShopPanel&) = default;

private:
    Item* CurrentItem() const {
        const auto* carousel = scroller.Get();
        return carousel ? carousel->CurrentItem() : nullptr;
    }
    /// Shows or hides a widget's object; a missing widget is skipped.
    static void Show(Engine::Component* widget, bool visible) {
        if (widget)
            widget->GetGameObject().SetActive(visible);
    }
};

} // namespace MainGame::Shop
