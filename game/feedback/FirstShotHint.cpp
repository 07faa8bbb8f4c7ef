#include "game/feedback/FirstShotHint.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widget.h"
#include "game/board/BallShooterSetting.h"

#include <algorithm>
#include <cmath>

namespace MainGame::Feedback {

bool FirstShotHint::Seen() {
    return Engine::Preferences::GetInt(SeenKey, 0) == 1;
}

void FirstShotHint::Awake() {
    OnBoardCreatedHandle = Engine::Handler<>::Bind(this, &FirstShotHint::OnBoardCreated);
    OnBoardDestroyedHandle = Engine::Handler<>::Bind(this, &FirstShotHint::OnBoardDestroyed);
    OnABallWasShotHandle = Engine::Handler<Balls::Ball&, int>::Bind(this, &FirstShotHint::OnABallWasShot);
    if (auto* board = boardStateHandler.Get()) {
        board->OnBoardCreated.Add(OnBoardCreatedHandle);
        board->OnBoardDestroyed.Add(OnBoardDestroyedHandle);
    }
    if (auto* shooter = ballShooter.Get())
        shooter->OnABallWasShot.Add(OnABallWasShotHandle);
    SetShown(false);
}

void FirstShotHint::OnDestroy() {
    if (auto* board = boardStateHandler.Get()) {
        board->OnBoardCreated.Remove(OnBoardCreatedHandle);
        board->OnBoardDestroyed.Remove(OnBoardDestroyedHandle);
    }
    if (auto* shooter = ballShooter.Get())
        shooter->OnABallWasShot.Remove(OnABallWasShotHandle);
}

bool FirstShotHint::Showing() const {
    const Engine::GameObject* object = hint.Get();
    return object && object->ActiveSelf();
}

void FirstShotHint::SetShown(bool shown) {
    if (auto* object = hint.Get(); object && object->ActiveSelf() != shown)
        object->SetActive(shown);
}

void FirstShotHint::OnBoardCreated() {
    clock = 0.0f;
    SetShown(!Seen());
    if (Showing())
        animateTask = StartTask(Animate());
}

Engine::Task FirstShotHint::Animate() {
    while (Showing()) {
        Step(Engine::Time::DeltaTime());
        co_await Engine::NextFrame();
    }
}

void FirstShotHint::OnBoardDestroyed() {
    SetShown(false);
    StopTask(animateTask);
}

void FirstShotHint::OnABallWasShot(Balls::Ball& /*ball*/, int /*remained*/) {
    SetShown(false);
    StopTask(animateTask);
    if (!Seen()) {
        Engine::Preferences::SetInt(SeenKey, 1);
        Engine::Preferences::RequestSave();
    }
}

void FirstShotHint::Step(float deltaTime) {
    Engine::Image* image = finger.Get();
    const auto* shooter = ballShooter.Get();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!image || !shooter || !shooter->CommonSetting() || !camera)
        return;
    clock = std::fmod(clock + deltaTime, cycleTime);
    const Engine::Vector3 barrel = camera->WorldToScreenPoint(shooter->CommonSetting()->BarrelPosition());
    // Press (a fifth of the cycle), pull back (half), release and rest.
    const float t = clock / cycleTime;
    const float pull = std::clamp((t - 0.2f) / 0.5f, 0.0f, 1.0f);
    const float eased = pull * pull * (3.0f - 2.0f * pull);
    const float scale = Engine::Widget::Scale();
    const float startY = barrel.y - 40.0f * scale;
    image->GetTransform().SetPosition({barrel.x, startY - eased * pullLength * scale, 0.0f});
    Engine::Color color = image->GetColor();
    color.a = t < 0.1f ? t / 0.1f : (t > 0.75f ? std::max(0.0f, 1.0f - (t - 0.75f) / 0.1f) : 1.0f);
    image->SetColor(color);
}

} // namespace MainGame::Feedback
