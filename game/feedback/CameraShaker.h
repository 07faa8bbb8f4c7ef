#pragma once
// CameraShaker: jolts the camera for a fraction of a second whenever a ball explodes.
//
// A shake moves the camera every frame to a new random point within ShakeAmount of the position it had
// when the shake began, while a budget of ShakeDuration runs down by DecreaseFactor per second of frame
// time; then it puts the camera back exactly. A new explosion stops the shake in progress where it stands
// (without putting the camera back) and starts over from there with a full budget.
//
// The record is read through the installer at every use. The explode handler runs inside the raise of
// BallMovement::OnABallExplode; the shake's later steps run once per frame after Update.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/feedback/CameraShakerSetting.h"
#include "game/settings/MainSceneInstaller.h"

namespace MainGame::Balls {
class Ball;
}

namespace MainGame::Feedback {

class CameraShaker : public Engine::Component {
    ENGINE_COMPONENT(CameraShaker)
public:
    using Setting = CameraShakerSetting;

    /// Authored: gives the settings asset.
    Engine::Ref<MainGame::Settings::MainSceneInstaller> mainSceneInstaller;
    /// Authored: the camera that is shaken.
    Engine::Ref<Engine::Transform> cameraTransform;

    /// Starts a fresh shake, stopping the one in progress.
    void ShakeCamera();

    /// Subscribes to BallMovement::OnABallExplode.
    void Awake() override;
    /// Removes the subscription.
    /// The shake task: its first step runs at once inside ShakeCamera().
    virtual Engine::Task Shake();

    float CurrentShakeDuration() const { return currentShakeDuration; }
    Engine::Vector3 OriginalPos() const { return originalPos; }

private:
    const Setting& CurrentSetting() const;

    float currentShakeDuration = 0.0f;
    Engine::Vector3 originalPos{0.0f};
    Engine::TaskHandle shakeTask;
    Engine::Handler<Balls::Ball&> OnABallExplodeHandle;
};

} // namespace MainGame::Feedback
