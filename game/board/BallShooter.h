#pragma once
// BallShooter: the player's slingshot. It holds the ammunition in three places: a queue of ball templates,
// the box ball (a shrunk scene ball at the ammunition box, collider off) and the barrel ball (full size,
// kinematic, ready to fire). A released drag fires the barrel ball opposite to the pull; the box ball then
// moves into the barrel and grows, and only then is the next shot accepted.
//
// It sits on the board object and needs a BoardStateHandler there. It loads DefaultAmmoSize balls when a
// board is created, and takes more from explosions (their score) and collected coins (AddAmmos).
//
// Events (raised synchronously, main thread). Both counts are what the ball counter shows: the balls after
// the one in the barrel, once the shooter has filled its box and barrel (the queue and the box ball).
// - OnABallWasShot(ball, RemainedAmmo): once per shot, after the force was applied, before the reload; the
//   queue read then is that count, since the reload moves the box ball in and one queued ball to the box.
// - OnMoreBallsAdded(remaining, added): once per AddAmmos that queues at least one ball (a refill that finds
//   the queue at its bound adds none and is silent), after queuing and before the box or barrel is filled;
//   `remaining` is the count once they are; `added` is what fitted under the bound.
// - OnRunningOutOfBall(): a shot left no ball to move into the barrel.
//
// The scene owns the balls; the shooter only refers to its barrel and box balls. A fired ball is no longer
// referred to (the board spawner lists it).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/balls/Ball.h"
#include "game/board/BallShooterSetting.h"
#include "game/input/PlayerInputHandler.h"
#include "game/settings/MainSceneInstaller.h"
#include "game/shop/BallSetManager.h"

#include <deque>

namespace MainGame::Board {
class BoardStateHandler;
}

namespace MainGame::Board {

class BallShooter : public Engine::Component {
    ENGINE_COMPONENT(BallShooter)
public:
    using Setting = BallShooterSetting;

    // Authored references.
    Engine::Ref<Shop::BallSetManager> ballSetManager;
    Engine::Ref<Input::PlayerInputHandler> playerInputHandler;
    /// Parent of every ball the shooter creates.
    Engine::Ref<Engine::Transform> ballsHolder;
    Engine::Ref<MainGame::Settings::MainSceneInstaller> mainSceneInstaller;

    Engine::Event<Balls::Ball&, int> OnABallWasShot;
    Engine::Event<int, int> OnMoreBallsAdded;
    Engine::Event<> OnRunningOutOfBall;

    /// Whether a shot would be accepted now (false while the next ball moves in and grows).
    bool IsShootable() const { return isShootable; }
    /// Balls waiting in the queue; the barrel and box balls are not counted.
    int RemainedAmmo() const { return static_cast<int>(ammosQueue.size()); }
    /// The ball in the barrel, or nullptr.
    Balls::Ball* CurrentBall() const { return currentBall.Get(); }
    /// The ball in the ammunition box, or nullptr.
    Balls::Ball* NextBall() const { return nextBall.Get(); }

    /// The shot a drag from `startPosition` to `endPosition` asks for: its unit direction (pull clamped
    /// towards -z, so a release ahead of the press fires sideways), its force before the multiplier (the
    /// pull's length within the force clamps) and how much of the clamp range the pull covers, 0 to 1.
    struct Aim {
        Engine::Vector3 direction{0.0f};
        float force = 0.0f;
        float power = 0.0f;
    };
    Aim AimFor(const Engine::Vector3& startPosition, const Engine::Vector3& endPosition) const;
    /// Whether releasing a drag from `startPosition` at `endPosition` now would fire: the drag is long
    /// enough, the gun is ready and holds a ball.
    bool WouldShoot(const Engine::Vector3& startPosition, const Engine::Vector3& endPosition) const;
    /// The tuning record (read-only), once awake.
    const Setting* CommonSetting() const { return commonSetting; }

    /// Fires the barrel ball for a drag from `startPosition` to `endPosition` (pull clamped towards -z).
    void Shoot(const Engine::Vector3& startPosition, const Engine::Vector3& endPosition);
    /// Appends `size` random balls to the ammunition, as many as fit under Setting::MaxAmmo; sizes below 1,
    /// and a queue already at the bound, do nothing.
    void AddAmmos(int size);

    void Awake() override;

protected:
    void SetIsShootable(bool value) { isShootable = value; }
    /// Fires the barrel ball along a unit `direction` with `force` before the multiplier.
    virtual void Shoot(const Engine::Vector3& direction, float force);

private:
    void OnEndDragging(Engine::Vector3 startPosition, Engine::Vector3 endPosition);
    void OnBoardCreated();
    void OnABallExplode(Balls::Ball& ball);
    void Reload();
    void OnArrivedAtBarrel();
    void OnGrown();
    void SpawnNextBall();
    void InitGun();
    void CheckRevival();
    /// The balls after the barrel ball once the box and the barrel have been filled from the queue.
    int BallsAfterBarrelOnceFilled() const;
    Balls::Ball& CreateBall(const Balls::Ball& ballTemplate, const Engine::Vector3& position);
    const Balls::BallSet* ChosenBallSet() const;

    bool isShootable = true;
    std::deque<const Balls::Ball*> ammosQueue;
    bool outOfAmmoFlag = false;
    Engine::Handler<Balls::Ball&> OnABallExplodeHandle;
    Engine::Handler<Engine::Vector3, Engine::Vector3> OnEndDraggingHandle;
    Engine::Handler<> OnBoardCreatedHandle;
    Engine::Ref<Balls::Ball> currentBall;
    Engine::Ref<Balls::Ball> nextBall;
    // The board state on this object lives exactly as long as this component.
    BoardStateHandler* boardStateHandler = nullptr;
    const Balls::BallSet* ballSet = nullptr;
    const Setting* commonSetting = nullptr;
};

} // namespace MainGame::Board
