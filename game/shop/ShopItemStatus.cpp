/*
 * Keeps the labels in step with the carousel's current set and celebrates when that set becomes
 * unlocked while on show. Each Update advances the celebration clock, then compares the item with
 * the remembered state. Celebrate has to come before Refresh, because Refresh overwrites the lock
 * state that reveals a purchase. The same remembered values let Refresh return early while nothing
 * has changed.
 */
#include "game/shop/ShopItemStatus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/CoinWallet.h"
#include "game/balls/BallSet.h"
#include "game/feedback/EffectSlots.h"

#include <string>

namespace MainGame::Shop {

namespace {

using Feedback::EffectSlots::SetShown;

// Status returns a reference, so the hidden case needs a string that outlives the call.
const std::string empty;

} // namespace

const std::string& ShopItemStatus::Status() const {
    const Engine::Text* text = statusText.Get();
    return text && text->GetGameObject().ActiveSelf() ? text->GetText() : empty;
}

std::string ShopItemStatus::PageLabel(int sequenceNumber, int count) {
    // Sequence numbers start at 0: number 1 of 5 reads "2 / 5".
    return std::to_string(sequenceNumber + 1) + " / " + std::to_string(count);
}

void ShopItemStatus::OnDisable() {
    // The next opening of the shop writes every label afresh.
    shownItem = nullptr;
    // A negative clock means no celebration is running, so closing the shop halfway through ends
    // it.
    celebrationClock = -1.0f;
    SetShown(celebrationText.Get(), false);
}

void ShopItemStatus::Update() {
    if (celebrationClock >= 0.0f) {
        celebrationClock += Engine::Time::DeltaTime();
        if (celebrationClock >= celebrationTime) {
            celebrationClock = -1.0f;
            SetShown(celebrationText.Get(), false);
        }
    }
    const BallSetScroller* carousel = scroller.Get();
    const Shop::ShopItem<Balls::BallSet>* item = carousel ? carousel->CurrentItem() : nullptr;
    if (!item)
        return;
    const bool unlocked = item->IsUnlocked();
    // The item must be the one shown before: scrolling from a locked set to an owned one is not a
    // purchase.
    if (item == shownItem && unlocked && !shownUnlocked)
        Celebrate(*item);
    Refresh(*item);
}

void ShopItemStatus::Refresh(const Shop::ShopItem<Balls::BallSet>& item) {
    const bool unlocked = item.IsUnlocked();
    const BallSetManager* manager = scroller->ballSetManager.Get();
    const bool inUse = unlocked && manager && manager->CurrentItemIndex() == item.ItemSequenceNumber();
    const Framework::CoinWallet* wallet = Framework::CoinWallet::Instance();
    // A price of 100 with 60 coins leaves 40 missing; with 130 coins it leaves 0. Without a wallet
    // the whole price is missing.
    const int missing = unlocked ? 0 : std::max(0, item.Price() - (wallet ? wallet->Balance() : 0));
    if (&item == shownItem && unlocked == shownUnlocked && inUse == shownInUse && missing == shownMissing)
        return;
    // The name and page depend only on which item is shown, so a purchase or a coin change leaves
    // them alone.
    if (&item != shownItem) {
        if (Engine::Text* label = nameText.Get())
            label->SetText(item.PurchaseObject() ? item.PurchaseObject()->Name() : item.ItemName());
        const auto items = manager ? manager->ShopItems() : std::nullopt;
        if (Engine::Text* page = pageText.Get(); page && items)
            page->SetText(PageLabel(item.ItemSequenceNumber(), static_cast<int>(items->size())));
    }
    // Selecting the set in use again would change nothing: the button says so instead of inviting a tap.
    if (Engine::Button* select = selectButton.Get()) {
        select->SetLabel(inUse ? "IN USE" : "SELECT");
        select->SetColor(inUse ? inUseButtonColor : selectColor);
        select->SetInteractable(!inUse);
    }
    shownItem = &item;
    shownUnlocked = unlocked;
    shownInUse = inUse;
    shownMissing = missing;
    Engine::Text* status = statusText.Get();
    if (!status)
        return;
    if (inUse) {
        status->SetText("In use");
        status->SetColor(inUseColor);
    } else if (unlocked) {
        status->SetText("Owned");
        status->SetColor(ownedColor);
    } else if (missing > 0) {
        status->SetText("Need " + std::to_string(missing) + (missing == 1 ? " more coin" : " more coins"));
        status->SetColor(missingColor);
    }
    // A locked set the player can afford matches no branch above: its old text stays but the line
    // is hidden, and Status returns "".
    SetShown(status, unlocked || missing > 0);
}

void ShopItemStatus::Celebrate(const Shop::ShopItem<Balls::BallSet>& item) {
    // Zero already counts as running; Update adds time from the next frame.
    celebrationClock = 0.0f;
    SetShown(celebrationText.Get(), true);
    if (Feedback::TextPop* pop = celebrationPop.Get())
        pop->Pop();
    const Engine::Vector3 at = item.GetTransform().Position();
    for (const auto& burst : celebrationBursts)
        if (Engine::ParticleSystem* system = burst.Get()) {
            system->GetTransform().SetPosition(at + Engine::Vector3(0.0f, 0.6f, 0.0f));
            system->Play();
        }
}

} // namespace MainGame::Shop
