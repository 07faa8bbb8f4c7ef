/*
 * Turns a released drag into a shot and runs the reload that follows it. OnEndDragging drops short
 * drags, Shoot pushes the barrel ball and calls Reload, and Reload sends the box ball to the
 * barrel. The callbacks OnArrivedAtBarrel and OnGrown finish that chain and set isShootable again.
 * Board creation and explosions both refill through AddAmmos, which also restarts an empty gun by
 * way of InitGun. Awake has to run first, because the other methods read commonSetting without a
 * check.
 */
#include "game/board/BallShooter.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/balls/Ball.h"
#include "game/balls/BallMovement.h"
#include "game/balls/BallPhysicHandler.h"
#include "game/balls/BallSet.h"
#include "game/board/BoardStateHandler.h"
#include "game/input/PlayerInputHandler.h"
#include "game/settings/GamePlaySetting.h"
#include "game/settings/MainSceneInstaller.h"
#include "game/shop/BallSetManager.h"

#include <algorithm>

namespace MainGame::Board {

using Balls::Ball;
using Engine::Vector3;

void BallShooter::Awake() {
    isShootable = true;
    commonSetting = &mainSceneInstaller->GamePlaySetting().BallShooterSetting();
    ballSet = ChosenBallSet();
    boardStateHandler = GetComponent<BoardStateHandler>();

    OnEndDraggingHandle = Engine::Handler<Vector3, Vector3>::Bind(this, &BallShooter::OnEndDragging);
    OnBoardCreatedHandle = Engine::Handler<>::Bind(this, &BallShooter::OnBoardCreated);
    OnABallExplodeHandle = Engine::Handler<Ball&>::Bind(this, &BallShooter::OnABallExplode);
    if (auto* input = playerInputHandler.Get())
        Subscribe(input->OnEndDragging, OnEndDraggingHandle);
    if (auto* board = boardStateHandler)
        Subscribe(board->OnBoardCreated, OnBoardCreatedHandle);
    // The event belongs to the BallMovement class and not to one ball, so explosions of balls the
    // shooter never fired bring ammunition too.
    Subscribe(Balls::BallMovement::OnABallExplode, OnABallExplodeHandle);
    ammosQueue.clear();
}

const Balls::BallSet* BallShooter::ChosenBallSet() const {
    auto* manager = ballSetManager.Get();
    return manager ? manager->GetCurrentPurchaseObjectOrDefault() : nullptr;
}

void BallShooter::OnBoardCreated() {
    // Read again for each board, so a set chosen since Awake takes effect here. Templates already
    // in the queue stay as they are.
    ballSet = ChosenBallSet();
    AddAmmos(commonSetting->DefaultAmmoSize());
    InitGun();
}

void BallShooter::OnEndDragging(Vector3 startPosition, Vector3 endPosition) {
    if (Engine::Math::Distance(startPosition, endPosition) < commonSetting->MinShootDistance())
        return;
    Shoot(startPosition, endPosition);
}

BallShooter::Aim BallShooter::AimFor(const Vector3& startPosition, const Vector3& endPosition) const {
    // The pull never points towards -z: a release ahead of the press fires sideways.
    Vector3 end = endPosition;
    if (end.z > startPosition.z)
        end.z = startPosition.z;
    const Vector3 pull = startPosition - end;
    const float length = Engine::Math::Magnitude(pull);
    Aim aim;
    // A pull of almost no length has no usable direction, and dividing by it would blow up, so it
    // gives zero. Example: press (0, 0, 0) and release (3, 0, 2) clamp end.z to 0, so the pull is
    // (-3, 0, 0) and the direction (-1, 0, 0). With clamps 2 and 6 the force is 3 and the power (3
    // - 2) / (6 - 2) = 0.25.
    aim.direction = length > 0.00001f ? pull / length : Engine::Math::Zero;
    const float low = commonSetting->MinForceClamp(), high = commonSetting->MaxForceClamp();
    aim.force = Engine::Math::Clamp(length, low, high);
    aim.power = high > low ? Engine::Math::Clamp((aim.force - low) / (high - low), 0.0f, 1.0f) : 1.0f;
    return aim;
}

// Gathers the conditions that OnEndDragging and the two Shoot overloads test one after another; a
// change to any of them has to be made here as well.
bool BallShooter::WouldShoot(const Vector3& startPosition, const Vector3& endPosition) const {
    return isShootable && currentBall &&
           Engine::Math::Distance(startPosition, endPosition) >= commonSetting->MinShootDistance();
}

void BallShooter::Shoot(const Vector3& startPosition, const Vector3& endPosition) {
    // The overload taking a direction does not test isShootable, so this is the check that refuses
    // a drag during a reload.
    if (!isShootable)
        return;
    const Aim aim = AimFor(startPosition, endPosition);
    Shoot(aim.direction, aim.force);
}

void BallShooter::Shoot(const Vector3& direction, float force) {
    Ball* ball = currentBall.Get();
    if (!ball)
        return;
    // The barrel ball is held kinematic, and a kinematic body ignores forces, so both switches
    // must come before the push.
    ball->BallPhysicHandler()->SetUsingPhysic(true);
    ball->BallPhysicHandler()->SetIsKinematic(false);
    ball->BallMovement()->Shoot(direction, commonSetting->ForceMultiplier() * force,
                                commonSetting->ForceMode());
    OnABallWasShot.Raise(*ball, RemainedAmmo());
    Reload();
}

void BallShooter::Reload() {
    // isShootable is not touched on this path. A gun that ran dry therefore stays shootable, and a
    // ball that InitGun later puts straight into the barrel can be fired at once.
    if (outOfAmmoFlag || !nextBall) {
        OnRunningOutOfBall.Raise();
        currentBall = nullptr;
        return;
    }
    isShootable = false;
    currentBall = nextBall;
    currentBall->BallMovement()->Move(commonSetting->BarrelPosition(), [this] { OnArrivedAtBarrel(); });
    // Example with one queued template: this reload puts it in the box. The next one finds the
    // queue empty, clears nextBall and sets the flag, and the one after that reports running out.
    if (!ammosQueue.empty()) {
        SpawnNextBall();
    } else {
        outOfAmmoFlag = true;
        nextBall = nullptr;
    }
}

void BallShooter::OnArrivedAtBarrel() {
    Ball* ball = currentBall.Get();
    if (!ball)
        return;
    // Undoes the division in SpawnNextBall: a template scale of 0.3 at rate 1.5 waits in the box
    // at 0.2 and grows back to 0.3.
    const Vector3 target = ball->GetTransform().LocalScale() * commonSetting->ScaleDownRate();
    ball->BallMovement()->IncreaseSize(target, [this] { OnGrown(); });
}

void BallShooter::OnGrown() {
    if (Ball* ball = currentBall.Get()) {
        ball->BallPhysicHandler()->EnableCollider();
        ball->BallPhysicHandler()->SetIsKinematic(true);
    }
    // Set even if the ball has vanished, so the gun is not left locked; Shoot then finds no barrel
    // ball and returns.
    isShootable = true;
}

Ball& BallShooter::CreateBall(const Ball& ballTemplate, const Vector3& position) {
    Ball& ball = Engine::Instantiate(
        ballTemplate, position, Engine::Math::Euler(commonSetting->DefaultRotation()), ballsHolder.Get());
    ball.SetCommonSetting(&mainSceneInstaller->GamePlaySetting().BallSetting());
    return ball;
}

// The queue must not be empty, since front() on an empty deque is undefined; each caller tests
// this first.
void BallShooter::SpawnNextBall() {
    const Ball* ballTemplate = ammosQueue.front();
    ammosQueue.pop_front();
    Ball& ball = CreateBall(*ballTemplate, commonSetting->AmmoBoxPosition());
    ball.GetTransform().SetLocalScale(ballTemplate->GetTransform().LocalScale() /
                                      commonSetting->ScaleDownRate());
    ball.BallPhysicHandler()->DisableCollider();
    ball.BallPhysicHandler()->SetUsingPhysic(false);
    nextBall = &ball;
}

// Barrel before box, so a single queued ball ends up ready to fire. From 20 queued balls, one goes
// to the barrel, one to the box and 18 stay.
void BallShooter::InitGun() {
    if (!currentBall && !ammosQueue.empty()) {
        const Ball* ballTemplate = ammosQueue.front();
        ammosQueue.pop_front();
        Ball& ball = CreateBall(*ballTemplate, commonSetting->BarrelPosition());
        ball.BallPhysicHandler()->SetUsingPhysic(false);
        ball.BallPhysicHandler()->SetIsKinematic(true);
        currentBall = &ball;
    }
    if (!nextBall && !ammosQueue.empty())
        SpawnNextBall();
}

void BallShooter::AddAmmos(int size) {
    if (size < 1)
        return;
    if (!ballSet) {
        Engine::Log::Error("The shooter has no ball set to draw its ammunition from.");
        return;
    }
    // Only queued balls count against the bound: with 995 queued, a refill of 12 adds 5.
    const int added = std::min(size, Setting::MaxAmmo - RemainedAmmo());
    // A full queue takes nothing: a refill of no ball is not announced (no notice, sound or pop).
    if (added < 1)
        return;
    for (int i = 0; i < added; ++i)
        ammosQueue.push_back(ballSet->GetRandomBall());
    if (OnMoreBallsAdded.HasHandlers()) {
        const bool boxEmpty = !nextBall;
        OnMoreBallsAdded.Raise(BallsAfterBarrelOnceFilled(), added);
        // With an empty barrel the box must wait, because the front of the queue belongs in the
        // barrel; CheckRevival below then fills both.
        if (boxEmpty && !ammosQueue.empty() && currentBall)
            SpawnNextBall();
    }
    // Left set, the flag would make the next Reload report an empty gun despite the new balls.
    outOfAmmoFlag = false;
    CheckRevival();
}

int BallShooter::BallsAfterBarrelOnceFilled() const {
    // Filling moves balls between the queue, the box and the barrel but keeps their sum; one of them ends
    // in the barrel. The invariant (no barrel ball, no box ball) keeps an empty gun from counting a box.
    const int held = RemainedAmmo() + (nextBall ? 1 : 0) + (currentBall ? 1 : 0);
    // 20 queued balls and an empty gun give 19; a wholly empty gun gives 0 instead of -1.
    return std::max(held - 1, 0);
}

void BallShooter::CheckRevival() {
    if (!currentBall)
        InitGun();
}

void BallShooter::OnABallExplode(Ball& ball) {
    AddAmmos(ball.CurrentScore());
}

} // namespace MainGame::Board
