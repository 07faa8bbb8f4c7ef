/*
 * Settles what a contact does to this ball. The attack callbacks compare its colour, score and
 * instance id with the other ball's and hand the outcome to the movement component, which is told
 * to die, be absorbed or fuse. Awake resolves the pointers that the other methods use.
 */
#include "game/balls/BallPhysicHandler.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/balls/BallMovement.h"
#include "game/settings/ValidateUtilities.h"

namespace MainGame::Balls {

void BallPhysicHandler::Awake() {
    CollisionAttacker<Ball>::Awake();
    ball = GetComponent<Ball>();
    ballMovement = ball ? ball->BallMovement() : nullptr;
    // Comes after the base Awake so that this value is the one that stays.
    SetUsingPhysic(true);
}

void BallPhysicHandler::OnValidate() {
    Settings::ValidateUtilities::ValidateExistComponent(&GetGameObject(),
                                                        Settings::ComponentType::Of<Ball>());
}

void BallPhysicHandler::OnPhysicAttacking() {
    Ball* own = PhysicParam();
    if (own && own->Type() == BallType::Grey)
        ballMovement->Die();
}

void BallPhysicHandler::OnBeingAttacked(Ball& param, Engine::Vector3, Engine::Vector3) {
    Ball* own = PhysicParam();
    // Tested before the colour match, so two grey balls both die instead of fusing.
    if (param.Type() == BallType::Grey) {
        ballMovement->Die();
        return;
    }
    // CompareSize uses the own ball without a null check, so a missing one has to stop here.
    if (!own || param.Type() != own->Type())
        return;
    if (param.CurrentScore() <= 0)
        Engine::Log::Warning(
            "Dectected a non positive CurrentScore: " + std::to_string(param.CurrentScore()) +
            " on this ball: " + param.GetGameObject().Name());
    CompareSize(param);
}

// Both sides of a contact run this, and their results must mirror each other. With scores 3 and 5,
// the 3 is absorbed and the 5 fuses; with equal scores and ids 10 and 12, ball 10 is absorbed and
// 12 fuses.
void BallPhysicHandler::CompareSize(Ball& otherBall) {
    const int own = PhysicParam()->CurrentScore();
    const int other = otherBall.CurrentScore();
    if (own < other) {
        ballMovement->DieAbsorbedBy(otherBall);
    } else if (own > other) {
        ballMovement->Fuse(otherBall);
    } else if (PhysicParam()->GetInstanceID() <= otherBall.GetInstanceID()) {
        ballMovement->DieAbsorbedBy(otherBall);
    } else {
        ballMovement->Fuse(otherBall);
    }
}

bool BallPhysicHandler::IsKinematic() const {
    Engine::Rigidbody* body = ball ? ball->RigidBody() : nullptr;
    return body && body->IsKinematic();
}

void BallPhysicHandler::SetIsKinematic(bool value) {
    if (Engine::Rigidbody* body = ball ? ball->RigidBody() : nullptr)
        body->SetIsKinematic(value);
}

void BallPhysicHandler::DisableCollider() {
    if (Engine::Collider* collider = ball ? ball->Collider() : nullptr)
        collider->SetEnabled(false);
}

void BallPhysicHandler::EnableCollider() {
    if (Engine::Collider* collider = ball ? ball->Collider() : nullptr)
        collider->SetEnabled(true);
}

} // namespace MainGame::Balls
