/*
 * Holds a ball's state and keeps the badge on its renderer in step with it. Awake resolves the
 * companions, then the creator supplies the shared record; from then on a change of score, record
 * or face setting ends in RefreshFace, which rebuilds the whole badge. The getters at the end
 * answer from the shared record.
 */
#include "game/balls/Ball.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "framework/menu/MenuSettings.h"
#include "game/balls/BallFace.h"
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
    // Bound here, not copied from the template: each ball listens for itself.
    OnSymbolsOnBallsChangedHandle = Engine::Handler<bool>::Bind(this, &Ball::OnFaceSettingChanged);
    OnReducedMotionChangedHandle = Engine::Handler<bool>::Bind(this, &Ball::OnFaceSettingChanged);
}

// RefreshFace does nothing until a record is set, so this call is what first gives a new ball its
// badge.
void Ball::SetCommonSetting(const BallSetting* value) {
    commonSetting = value;
    RefreshFace();
}

// Stores the score as given and does not explode the ball; BallMovement::Fuse checks ShouldExplode
// after raising it.
void Ball::SetCurrentScore(int value) {
    currentScore = value;
    RefreshFace();
}

void Ball::OnEnable() {
    using Framework::MenuSettings;
    SubscribeWhileEnabled(MenuSettings::OnSymbolsOnBallsChanged, OnSymbolsOnBallsChangedHandle);
    SubscribeWhileEnabled(MenuSettings::OnReducedMotionChanged, OnReducedMotionChangedHandle);
    // A setting may have changed before this subscription, so the face is rebuilt now instead of
    // waiting for the next event.
    RefreshFace();
}

// The new value is ignored: one handler serves both events, and RefreshFace reads both settings
// itself.
void Ball::OnFaceSettingChanged(bool) {
    RefreshFace();
}

void Ball::RefreshFace() {
    if (!renderer || !commonSetting)
        return;
    using Framework::MenuSettings;
    renderer->SetBadge(
        BallFace::Make({type, renderer->GetMaterial().color, currentScore, commonSetting->ExplosiveLimit(),
                        MenuSettings::SymbolsOnBalls(), MenuSettings::ReducedMotion()}));
}

void Ball::OnValidate() {
    using Settings::ComponentType;
    const std::array<ComponentType, 5> companions = {
        ComponentType::Of<Engine::Rigidbody>(), ComponentType::Of<Balls::BallMovement>(),
        ComponentType::Of<Balls::BallPhysicHandler>(), ComponentType::Of<Engine::Collider>(),
        ComponentType::Of<Engine::MeshRenderer>("Renderer")};
    Settings::ValidateUtilities::ValidateExistComponents(&GetGameObject(), companions);
}

bool Ball::ShouldExplode() const {
    // At or above, not just equal: a fusion adds the other ball's whole score and can jump past
    // the limit, as 3 + 3 = 6 does with a limit of 5.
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
