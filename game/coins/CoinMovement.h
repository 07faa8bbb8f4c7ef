#pragma once
// CoinMovement: the motion of a coin. From its first frame the coin spins in place and bobs up and down;
// after GoUp() it stops bobbing, rises 10 units in half of GoUpTime and then destroys its own scene object.
//
// Three frame tasks move the transform directly (no physics). Each step waits until the end of the frame,
// so the spin turns RotateSpeed degrees per frame whatever the frame time, while the bob and the rise follow
// scaled frame time. All tasks end with the coin's scene object.
//
// CommonSetting is the shared record of every coin; the spawner sets it right after instantiating the coin,
// before its first frame. A coin without a record does not move.

#include "engine/core/Component.h"
#include "game/coins/CoinMovementSetting.h"

namespace MainGame::Coins {

class CoinMovement : public Engine::Component {
    ENGINE_COMPONENT(CoinMovement)
public:
    using Setting = CoinMovementSetting;

    const Setting* CommonSetting() const { return commonSetting; }
    void SetCommonSetting(const Setting* value) { commonSetting = value; }
    /// Whether GoUp() has been called; never cleared.
    bool Stopped() const { return stop; }

    /// Ends the bob at its next step and starts a rise from the current height. Each call starts a rise;
    /// the first to finish destroys the coin, which ends the others.
    void GoUp();

    /// Starts Bounce() and then Rotate().
    void Start() override;
    /// The spin: one turn of RotateAxis × RotateSpeed degrees (Euler, about the coin's own axes) per frame.
    virtual Engine::Task Rotate();
    /// The bob: cycles of BounceTime seconds, rising BounceHeight and falling back, until GoUp().
    virtual Engine::Task Bounce();
    /// The rise: 10 units up in GoUpTime / 2 seconds, then the coin is destroyed.
    virtual Engine::Task Up();

private:
    void SetHeight(float y);

    const Setting* commonSetting = nullptr;
    bool stop = false;
};

} // namespace MainGame::Coins
