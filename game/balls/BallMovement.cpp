/*
 * Drives a ball's motion, growth, fusion and removal. Move and IncreaseSize each start a coroutine
 * that advances once per frame and then calls back. Fuse adds the score, starts the growth,
 * announces the merge and may go on to Explode. Die, DieAbsorbedBy and Explode all end in Leave,
 * which the leaving flag lets through once, so whichever comes first decides which events are
 * raised.
 */
#include "game/balls/BallMovement.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/balls/Ball.h"
#include "game/settings/ValidateUtilities.h"

namespace MainGame::Balls {

void BallMovement::Awake() {
    ball = GetComponent<Ball>();
    FixHeight();
}

void BallMovement::OnValidate() {
    Settings::ValidateUtilities::ValidateExistComponent(&GetGameObject(),
                                                        Settings::ComponentType::Of<Ball>());
}

void BallMovement::Shoot(Engine::Vector3 direction, float force, Engine::ForceMode mode) {
    Engine::Rigidbody* body = ball->RigidBody();
    body->AddForce(direction * force, mode);
    body->AddTorque(direction, mode);
}

void BallMovement::Move(Engine::Vector3 targetPosition, std::function<void()> callback) {
    // Two moves would both write the body's position each frame, so the earlier one is stopped
    // first.
    if (moveTask)
        StopTask(moveTask);
    moveTask = StartTask(MoveTask(targetPosition, std::move(callback)));
}

void BallMovement::IncreaseSize(Engine::Vector3 targetSize, std::function<void()> callback) {
    if (growthTask)
        StopTask(growthTask);
    growthTask = StartTask(GrowthTask(targetSize, std::move(callback)));
}

// The parameters are taken by value because the coroutine goes on after IncreaseSize has returned,
// when references to its arguments could dangle.
Engine::Task BallMovement::GrowthTask(Engine::Vector3 targetSize, std::function<void()> callback) {
    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 startSize = transform.LocalScale();
    float elapsed = 0.0f;
    while (elapsed <= ball->IncreaseSizeTime()) {
        elapsed += Engine::Time::DeltaTime();
        transform.SetLocalScale(
            Engine::Math::Slerp(startSize, targetSize, elapsed / ball->IncreaseSizeTime()));
        co_await Engine::EndOfFrame();
    }
    // The height is set from the final scale before the callback, which so finds the ball already
    // in place.
    FixHeight();
    if (callback)
        callback();
}

Engine::Task BallMovement::MoveTask(Engine::Vector3 targetPosition, std::function<void()> callback) {
    Engine::Rigidbody* body = ball->RigidBody();
    const Engine::Vector3 startPosition = body->Position();
    float elapsed = 0.0f;
    // Time is added before the step, so the last pass overshoots: with a move time of 0.1 s and
    // frames of 0.04 s the fractions are 0.4, 0.8 and 1.2, and at an even pace the clamp turns 1.2
    // into 1.
    while (elapsed <= ball->MovingTime()) {
        elapsed += Engine::Time::DeltaTime();
        const float fraction = elapsed / ball->MovingTime();
        // Without a curve the ball still arrives: an even pace, as a straight curve from 0 to 1 would give.
        const Engine::AnimationCurve& curve = ball->MoveAnimationCurve();
        const float progress = curve.Empty() ? Engine::Math::Clamp01(fraction) : curve.Evaluate(fraction);
        body->SetPosition(Engine::Math::Slerp(startPosition, targetPosition, progress));
        co_await Engine::EndOfFrame();
    }
    if (callback)
        callback();
}

void BallMovement::Fuse(Ball& otherBall) {
    // Saturating, because a sum that wrapped to a negative number would fall below the limit and
    // not explode.
    ball->SetCurrentScore(Engine::Math::SaturatingAdd(ball->CurrentScore(), otherBall.CurrentScore()));
    // With a multiplier of 0.25, a ball of scale 1 taking in one of scale 2 grows to 1 + 2 × 0.25
    // = 1.5.
    const Engine::Vector3 target =
        GetTransform().LocalScale() + otherBall.GetTransform().LocalScale() * ball->FuseSizeMultiplier();
    IncreaseSize(target);
    if (OnABallFused.HasHandlers())
        OnABallFused.Raise(*ball, otherBall);
    if (ball->ShouldExplode())
        Explode();
}

void BallMovement::Leave(Engine::Event<Ball&>& announcement, Ball* survivor) {
    // Both sides of a contact may sentence the same ball in one step (grey against grey, or an explosion
    // followed by an absorption): the ball still leaves the board only once.
    if (leaving)
        return;
    // Set before the events, so that a handler calling Die or Explode on this ball returns at the
    // check above instead of starting a second removal.
    leaving = true;
    if (announcement.HasHandlers())
        announcement.Raise(*ball);
    if (survivor && OnABallAbsorbed.HasHandlers())
        OnABallAbsorbed.Raise(*ball, *survivor);
    PlayDeathEffect();
    Engine::Destroy(GetGameObject());
}

void BallMovement::Die() {
    Leave(OnABallDestroyed);
}

void BallMovement::DieAbsorbedBy(Ball& survivor) {
    Leave(OnABallDestroyed, &survivor);
}

void BallMovement::Explode() {
    Leave(OnABallExplode);
}

void BallMovement::PlayDeathEffect() {
    const Engine::GameObject* effectTemplate = ball->DeathEffect();
    Engine::Scene* scene = GetGameObject().GetScene();
    if (!effectTemplate || !scene)
        return;
    // The position is the ball's but the rotation is the template's, so the effect does not take
    // on the ball's spin.
    Engine::GameObject& effect = scene->Instantiate(*effectTemplate, GetTransform().Position(),
                                                    effectTemplate->GetTransform().Rotation());
    if (auto* particles = effect.GetComponent<Engine::ParticleSystem>())
        particles->SetStartColor(ball->Color());
}

// The scale's y serves as the height: a ball grown from 1 to 1.5 has its centre raised from 1 to
// 1.5, while x and z stay as they are.
void BallMovement::FixHeight() {
    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 position = transform.LocalPosition();
    transform.SetLocalPosition({position.x, transform.LocalScale().y, position.z});
}

} // namespace MainGame::Balls
