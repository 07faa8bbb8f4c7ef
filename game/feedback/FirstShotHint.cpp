/*
 * Loops a press-and-pull demonstration, steered by board, shot and drag events. The handlers keep
 * boardUp and dragHeld, and ShowIfDue weighs them with the stored Seen flag. Showing the hint
 * resets the clock, lays the arrow and starts Animate, which calls Step each frame until Hide ends
 * it. The finger's path is worked out again from the camera on each step, while the arrow is
 * placed once per showing.
 */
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
    OnStartDraggingHandle = Engine::Handler<Engine::Vector3>::Bind(this, &FirstShotHint::OnStartDragging);
    OnEndDraggingHandle =
        Engine::Handler<Engine::Vector3, Engine::Vector3>::Bind(this, &FirstShotHint::OnEndDragging);
    if (auto* board = boardStateHandler.Get()) {
        Subscribe(board->OnBoardCreated, OnBoardCreatedHandle);
        Subscribe(board->OnBoardDestroyed, OnBoardDestroyedHandle);
    }
    if (auto* shooter = ballShooter.Get())
        Subscribe(shooter->OnABallWasShot, OnABallWasShotHandle);
    if (auto* input = playerInputHandler.Get()) {
        Subscribe(input->OnStartDragging, OnStartDraggingHandle);
        Subscribe(input->OnEndDragging, OnEndDraggingHandle);
    }
    SetShown(false);
}

bool FirstShotHint::Showing() const {
    const Engine::GameObject* object = hint.Get();
    return object && object->ActiveSelf();
}

void FirstShotHint::SetShown(bool shown) {
    if (auto* object = hint.Get(); object && object->ActiveSelf() != shown)
        object->SetActive(shown);
}

void FirstShotHint::ShowIfDue() {
    // The Showing() test keeps a repeated call from restarting the motion or starting a second
    // Animate task.
    if (!boardUp || dragHeld || Seen() || Showing())
        return;
    clock = 0.0f;
    SetShown(true);
    // Asked again because SetShown does nothing when no hint object is set; then no task is
    // started.
    if (Showing()) {
        PlaceArrow();
        animateTask = StartTask(Animate());
    }
}

void FirstShotHint::Hide() {
    SetShown(false);
    StopTask(animateTask);
}

void FirstShotHint::OnBoardCreated() {
    boardUp = true;
    // A drag whose end was not reported before the new board would otherwise keep the hint hidden.
    dragHeld = false;
    ShowIfDue();
}

Engine::Task FirstShotHint::Animate() {
    while (Showing()) {
        Step(Engine::Time::DeltaTime());
        co_await Engine::NextFrame();
    }
}

void FirstShotHint::OnBoardDestroyed() {
    boardUp = false;
    Hide();
}

void FirstShotHint::OnABallWasShot(Balls::Ball& /*ball*/, int /*remained*/) {
    Hide();
    // Only the first shot writes and requests a save; later shots find the flag already set.
    if (!Seen()) {
        Engine::Preferences::SetInt(SeenKey, 1);
        Engine::Preferences::RequestSave();
    }
}

void FirstShotHint::OnStartDragging(Engine::Vector3 /*start*/) {
    dragHeld = true;
    Hide();
}

void FirstShotHint::OnEndDragging(Engine::Vector3 /*start*/, Engine::Vector3 /*end*/) {
    dragHeld = false;
    // A release that shoots has stored the hint as seen (or will, in this same call): it stays away.
    ShowIfDue();
}

Engine::Vector2 FirstShotHint::PressPoint() const {
    const auto* shooter = ballShooter.Get();
    const Engine::Camera* camera = Engine::Camera::Main();
    // The zero point stands for "no position"; Step checks for the shooter and the camera itself
    // before it moves the finger.
    if (!shooter || !shooter->CommonSetting() || !camera)
        return Engine::Vector2(0.0f);
    const Engine::Vector3 barrel = camera->WorldToScreenPoint(shooter->CommonSetting()->BarrelPosition());
    const float scale = Engine::Widget::Scale();
    return {barrel.x + sideOffset * scale, barrel.y + pressHeight * scale};
}

Engine::Vector2 FirstShotHint::ReleasePoint() const {
    const Engine::Vector2 press = PressPoint();
    // Screen y grows upwards, so the pull subtracts. At a widget scale of 2 and the default
    // lengths, the press is 40 pixels above the barrel and the release 260 below it.
    return {press.x, press.y - pullLength * Engine::Widget::Scale()};
}

void FirstShotHint::PlaceArrow() {
    Engine::Image* image = arrow.Get();
    if (!image)
        return;
    const Engine::Vector2 press = PressPoint(), release = ReleasePoint();
    image->SetSize({image->Size().x, pullLength});
    image->GetTransform().SetPosition({press.x, (press.y + release.y) * 0.5f, 0.0f});
}

void FirstShotHint::Step(float deltaTime) {
    Engine::Image* image = finger.Get();
    if (!image || !ballShooter.Get() || !Engine::Camera::Main())
        return;
    // fmod carries the excess into the next cycle: 1.79 s plus 0.02 s becomes 0.01 s, so the
    // rhythm does not drift.
    clock = std::fmod(clock + deltaTime, cycleTime);
    const Engine::Vector2 press = PressPoint(), release = ReleasePoint();
    // Press (a fifth of the cycle), pull back (half), release and rest.
    const float t = clock / cycleTime;
    // With the 1.8 s cycle the finger rests until 0.36 s and reaches the release point at 1.26 s.
    // Smoothstep softens both ends: a pull of 0.25 gives an eased value of about 0.16.
    const float pull = std::clamp((t - 0.2f) / 0.5f, 0.0f, 1.0f);
    const float eased = pull * pull * (3.0f - 2.0f * pull);
    image->GetTransform().SetPosition({press.x, press.y + (release.y - press.y) * eased, 0.0f});
    Engine::Color color = image->GetColor();
    // Fades in over the first tenth of the cycle, stays opaque up to 0.75 and is gone by 0.85, so
    // the finger's jump back to the press point happens unseen.
    color.a = t < 0.1f ? t / 0.1f : (t > 0.75f ? std::max(0.0f, 1.0f - (t - 0.75f) / 0.1f) : 1.0f);
    image->SetColor(color);
}

} // namespace MainGame::Feedback
