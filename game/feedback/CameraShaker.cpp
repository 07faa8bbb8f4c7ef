/*
 * Turns each ball explosion into a coroutine that jitters the camera and then restores it. Awake
 * ties the explosion event to ShakeCamera, which keeps at most one Shake task running; Shake keeps
 * its progress in originalPos and currentShakeDuration from frame to frame.
 */
#include "game/feedback/CameraShaker.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/balls/BallMovement.h"
#include "game/settings/GamePlaySetting.h"
#include "game/settings/MainSceneInstaller.h"

namespace MainGame::Feedback {

void CameraShaker::Awake() {
    OnABallExplodeHandle = Engine::Handler<Balls::Ball&>([this](Balls::Ball&) { ShakeCamera(); });
    Subscribe(Balls::BallMovement::OnABallExplode, OnABallExplodeHandle);
}

const CameraShaker::Setting& CameraShaker::CurrentSetting() const {
    return mainSceneInstaller->GamePlaySetting().CameraShakerSetting();
}

void CameraShaker::ShakeCamera() {
    if (shakeTask)
        StopTask(shakeTask);
    shakeTask = StartTask(Shake());
}

Engine::Task CameraShaker::Shake() {
    originalPos = cameraTransform->Position();
    currentShakeDuration = CurrentSetting().ShakeDuration();
    // With the setting's defaults (budget 0.1, factor 0.3) a 60 fps frame uses 1/60 * 0.3 = 0.005,
    // so the loop runs for about 20 frames, a third of a second.
    while (currentShakeDuration > 0.0f) {
        const Setting& setting = CurrentSetting();
        cameraTransform->SetPosition(originalPos +
                                     Engine::Random::InsideUnitSphere() * setting.ShakeAmount());
        currentShakeDuration -= Engine::Time::DeltaTime() * setting.DecreaseFactor();
        co_await Engine::NextFrame();
        // The camera is looked up again after every wait: it may have gone with its scene object.
        if (!cameraTransform)
            co_return;
    }
    cameraTransform->SetPosition(originalPos);
}

} // namespace MainGame::Feedback
