#pragma once
// Coin: a coin on the board. When a collider enters its trigger volume the coin is collected: it starts its
// rise (CoinMovement::GoUp), gives the shooter RewardAmount more balls and adds RewardAmount coins to the
// wallet (when there is one).
//
// A coin pays once: a second collider that reaches the trigger while the coin is already rising gets
// nothing. Which bodies can reach the trigger is decided by the template's collider and the physics layers.
// Pickup runs inside the physics step's trigger callback, on the main thread.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/board/BallShooter.h"

namespace MainGame::Coins {

class CoinMovement;

class Coin : public Engine::Component {
    ENGINE_COMPONENT(Coin)
public:
    /// The motion component of the same scene object, found when the coin is created.
    Coins::CoinMovement* CoinMovement() const { return coinMovement; }
    void SetCoinMovement(Coins::CoinMovement* value) { coinMovement = value; }
    /// The shooter that receives the extra balls; set by the spawner.
    Board::BallShooter* BallShooter() const { return ballShooter.Get(); }
    void SetBallShooter(Board::BallShooter* value) { ballShooter = value; }
    /// Balls and coins this coin grants; set by the spawner.
    int RewardAmount() const { return rewardAmount; }
    void SetRewardAmount(int value) { rewardAmount = value; }
    /// Whether the coin has been collected (it is rising or gone).
    bool Collected() const { return collected; }

    /// Finds the CoinMovement.
    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    /// The pickup: rise, extra balls, wallet. Does nothing once the coin has been collected.
    virtual void CollisionEnterHandle();

private:
    Coins::CoinMovement* coinMovement = nullptr;
    Engine::Ref<Board::BallShooter> ballShooter;
    int rewardAmount = 0;
    bool collected = false;
};

} // namespace MainGame::Coins
