#include "game/balls/Ball.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/balls/BallMovement.h"
#include "game/balls/BallPhysicHandler.h"
#include "game/settings/ValidateUtilities.h"

#include <array>

namespace MainGame::Balls {

void Ball::Awake() {
    currentScore = 1;
    rigidBody = GetComponent<Engine::Rigidbody>();
    ballMovement = GetComponent<Balls::BallMovement>();
    ballPhysicHandler = GetComponent<Balls::BallPhysicHandler>();
    collider = GetComponent<Engine::Collider>();
    renderer = GetComponent<Engine::MeshRenderer>();
}

void Ball::OnValidate() {
    using Misc::ComponentType;
    const std::array<ComponentType, 5> companions = {
        ComponentType::Of<Engine::Rigidbody>(), ComponentType::Of<Balls::BallMovement>(),
        ComponentType::Of<Balls::BallPhysicHandler>(), ComponentType::Of<Engine::Collider>(),
        ComponentType::Of<Engine::MeshRenderer>("Renderer")};
    Misc::ValidateUtilities::ValidateExistComponents(&GetGameObject(), companions);
}

bool Ball::ShouldExplode() const {
    return currentScore >= commonSetting->ExplosiveLimit();
}
float Ball::FuseSizeMultiplier() const {
    return commonSetting->FuseSizeMultiplier();
}
float Ball::MovingTime() const {
    return commonSetting->MoveTime();
}
float Ball::IncreaseSizeTime() const {
    return commonSetting->IncreaseSizeTime();
}
const Engine::AnimationCurve& Ball::MoveAnimationCurve() const {
    return commonSetting->MoveAnimationCurve();
}

} // namespace MainGame::Balls
