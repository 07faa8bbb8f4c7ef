#include "game/coins/Coin.h"

#include "framework/CoinWallet.h"
#include "game/board/BallShooter.h"
#include "game/coins/CoinMovement.h"

namespace MainGame::Coins {

void Coin::Awake() {
    coinMovement = GetComponent<Coins::CoinMovement>();
}

void Coin::OnTriggerEnter(Engine::Collider&) {
    CollisionEnterHandle();
}

void Coin::CollisionEnterHandle() {
    // A coin pays once. Two balls touching it in the same step, or a ball rolling through while it rises,
    // would otherwise be paid again for the same coin.
    if (collected)
        return;
    collected = true;
    if (coinMovement)
        coinMovement->GoUp();
    if (auto* shooter = ballShooter.Get())
        shooter->AddAmmos(rewardAmount);
    if (auto* wallet = Framework::CoinWallet::Instance())
        wallet->Add(rewardAmount);
}

} // namespace MainGame::Coins
