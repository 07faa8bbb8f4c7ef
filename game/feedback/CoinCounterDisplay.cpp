/*
 * Keeps a displayed number that lags behind the wallet: a gain that can be matched to a collected
 * coin waits in a flight slot and joins the number when its picture lands, while other changes are
 * written at once. OnBalanceChanged fills the slots, and Update ages and lands them through
 * EffectSlots::Step. flights is sized from flyingCoins in Awake, and index i means the same coin
 * in both, so the two must keep equal lengths.
 */
#include "game/feedback/CoinCounterDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/PortableMath.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/coins/Coin.h"
#include "game/feedback/EffectSlots.h"

#include <algorithm>
#include <string>

namespace MainGame::Feedback {

void CoinCounterDisplay::Awake() {
    flights.assign(flyingCoins.size(), Flight{});
    for (const auto& coin : flyingCoins)
        if (Engine::Image* image = coin.Get())
            image->GetGameObject().SetActive(false);
    OnBoardCreatedHandle = Engine::Handler<>::Bind(this, &CoinCounterDisplay::OnBoardCreated);
    OnBoardDestroyedHandle = Engine::Handler<>::Bind(this, &CoinCounterDisplay::OnBoardDestroyed);
    OnBalanceChangedHandle = Engine::Handler<int, int>::Bind(this, &CoinCounterDisplay::OnBalanceChanged);
    if (auto* board = boardStateHandler.Get()) {
        Subscribe(board->OnBoardCreated, OnBoardCreatedHandle);
        Subscribe(board->OnBoardDestroyed, OnBoardDestroyedHandle);
    }
    wallet = Framework::CoinWallet::Instance();
    if (auto* w = wallet.Get())
        Subscribe(w->OnBalanceChanged, OnBalanceChangedHandle);
    SetShown(false);
    // Updated only while coins fly.
    SetUpdating(inFlight > 0);
}

int CoinCounterDisplay::CoinsInFlight() const {
    return static_cast<int>(
        std::count_if(flights.begin(), flights.end(), [](const Flight& f) { return f.age >= 0.0f; }));
}

void CoinCounterDisplay::SetShown(bool shown) {
    showing = shown;
    if (auto* object = counter.Get())
        object->SetActive(shown);
}

void CoinCounterDisplay::ShowBalance(int value) {
    shownBalance = value;
    if (Engine::Text* text = counterText.Get())
        text->SetText(Feedback::EffectSlots::Number(value));
}

void CoinCounterDisplay::OnBoardCreated() {
    // Flights left from the previous board are dropped without landing: the wallet's balance shown
    // below already contains their amounts, so landing them as well would count them twice.
    // inFlight may stay too high until the next Step recounts it.
    for (std::size_t i = 0; i < flights.size(); ++i) {
        flights[i].age = -1.0f;
        if (Engine::Image* image = flyingCoins[i].Get())
            image->GetGameObject().SetActive(false);
    }
    const auto* w = wallet.Get();
    ShowBalance(w ? w->Balance() : 0);
    SetShown(true);
}

void CoinCounterDisplay::OnBoardDestroyed() {
    SetShown(false);
}

bool CoinCounterDisplay::FindCollectedCoin(Engine::Vector3& position) {
    const Coins::CoinSpawner* spawner = coinSpawner.Get();
    if (!spawner)
        return false;
    const auto& coins = spawner->SpawnedCoins();
    // Searches from the newest coin back and skips ids already flown, so two coins collected close
    // together each get their own flight.
    for (auto it = coins.rbegin(); it != coins.rend(); ++it) {
        const Coins::Coin* coin = it->Get();
        if (!coin || !coin->Collected())
            continue;
        const int id = coin->GetInstanceID();
        if (std::find(flown.begin(), flown.end(), id) != flown.end())
            continue;
        // The ids form a ring of 16: after index 15 the next write returns to 0 and replaces the
        // oldest.
        flown[nextFlown] = id;
        nextFlown = (nextFlown + 1) % flown.size();
        position = coin->GetTransform().Position();
        return true;
    }
    return false;
}

void CoinCounterDisplay::OnBalanceChanged(int balance, int change) {
    Engine::Vector3 at{0.0f};
    const Engine::Camera* camera = Engine::Camera::Main();
    // FindCollectedCoin must stay last in this condition, because it records the coin as flown;
    // the earlier tests stop that from happening when no flight can start.
    if (!showing || change <= 0 || flights.empty() || !camera || !FindCollectedCoin(at)) {
        // Flights still on their way land on the new balance.
        ShowBalance(balance - [this] {
            int pending = 0;
            for (const Flight& f : flights)
                if (f.age >= 0.0f)
                    pending += f.amount;
            return pending;
        }());
        return;
    }
    const std::size_t slot = Feedback::EffectSlots::Take(flights);
    // With no free slot Take returns a busy one, and overwriting it would lose its amount, so that
    // amount is added to the number first.
    if (flights[slot].age >= 0.0f)
        ShowBalance(shownBalance + flights[slot].amount); // the oldest lands at once
    const Engine::Vector3 screen = camera->WorldToScreenPoint(at);
    flights[slot] = Flight{0.0f, {screen.x, screen.y}, change};
    ++inFlight;
    SetUpdating(true);
}

void CoinCounterDisplay::Update() {
    const Engine::Image* icon = counterIcon.Get();
    if (!icon || inFlight == 0)
        return;
    const Engine::Vector2 target = icon->ScreenCenter();
    inFlight = Feedback::EffectSlots::Step(
        flights, Engine::Time::DeltaTime(), flightTime,
        [&](std::size_t i, const Flight& flight, float t) {
            Engine::Image* image = flyingCoins[i].Get();
            // Returning false makes Step expire the slot, so the amount still reaches the counter
            // when the picture is missing.
            if (!image)
                return false;
            // Quick off the board, easing into the counter, on a slight curve.
            const float u = 1.0f - (1.0f - t) * (1.0f - t);
            // At t = 0.5, u is 0.75: three quarters of the path is covered in half the time.
            const Engine::Vector2 along = flight.from + (target - flight.from) * u;
            // The sine is zero at both ends, so the curve changes neither start nor landing point;
            // halfway it shifts the coin left by 40 times the widget scale.
            const float bow = Engine::Math::Sin(t * 3.14159265f) * 40.0f * Engine::Widget::Scale();
            image->GetTransform().SetPosition({along.x - bow, along.y, 0.0f});
            image->GetGameObject().SetActive(true);
            return true;
        },
        [this](std::size_t i, const Flight& flight) {
            if (Engine::Image* image = flyingCoins[i].Get())
                image->GetGameObject().SetActive(false);
            // Adds only this flight's amount, since the wallet's balance may include coins still
            // in the air.
            ShowBalance(shownBalance + flight.amount);
            if (TextPop* pop = counterPop.Get())
                pop->Pop();
        });
    SetUpdating(inFlight > 0);
}

} // namespace MainGame::Feedback
