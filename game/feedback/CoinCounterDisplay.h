#pragma once
// CoinCounterDisplay: the coin counter of the heads-up display, and the coins that fly to it. When a ball
// collects a coin on the board, a coin picture leaves the coin's place on screen and flies to the counter;
// the counter ticks up (and pops) when it lands. Other changes of the balance (a purchase in the shop)
// show at once.
//
// It listens to the coin wallet's OnBalanceChanged (raised inside the pickup, after the coin was marked
// collected) and finds the coin among the coin spawner's coins: a collected one it has not flown yet. It is
// shown from the board's creation to its destruction. The flying pictures are authored and reused.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/CoinWallet.h"
#include "game/board/BoardStateHandler.h"
#include "game/coins/CoinSpawner.h"
#include "game/feedback/TextPop.h"

#include <array>
#include <vector>

namespace MainGame::Feedback {

class CoinCounterDisplay : public Engine::Component {
    ENGINE_COMPONENT(CoinCounterDisplay)
public:
    // Authored.
    Engine::Ref<Board::BoardStateHandler> boardStateHandler;
    Engine::Ref<Coins::CoinSpawner> coinSpawner;
    /// Shown and hidden with the board (the icon and the number).
    Engine::Ref<Engine::GameObject> counter;
    Engine::Ref<Engine::Text> counterText;
    /// The counter's coin icon: where the flying coins land.
    Engine::Ref<Engine::Image> counterIcon;
    Engine::Ref<TextPop> counterPop;
    /// Unanchored coin pictures.
    std::vector<Engine::Ref<Engine::Image>> flyingCoins;
    float flightTime = 0.6f;

    /// The number on the counter.
    int ShownBalance() const { return shownBalance; }
    int CoinsInFlight() const;

    void Awake() override;
    void Update() override;

private:
    struct Flight {
        float age = -1.0f;
        Engine::Vector2 from{0.0f};
        int amount = 0;
    };
    void OnBoardCreated();
    void OnBoardDestroyed();
    void OnBalanceChanged(int balance, int change);
    bool FindCollectedCoin(Engine::Vector3& position);
    void ShowBalance(int value);
    void SetShown(bool shown);

    std::vector<Flight> flights;
    Engine::Ref<Framework::CoinWallet> wallet;
    // Coins already flown, by instance id: a coin is collected once, so a short memory is enough.
    std::array<int, 16> flown{};
    std::size_t nextFlown = 0;
    int shownBalance = 0;
    int inFlight = 0; ///< an upper bound between two frames: 0 lets a frame skip the walk
    bool showing = false;
    Engine::Handler<> OnBoardCreatedHandle;
    Engine::Handler<> OnBoardDestroyedHandle;
    Engine::Handler<int, int> OnBalanceChangedHandle;
};

} // namespace MainGame::Feedback
