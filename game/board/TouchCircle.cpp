/*
 * Shows a tinted circle where a drag starts and hides it when the drag ends. Awake prepares the
 * picture and hooks three handlers to the input component's drag events. Each handler checks the
 * picture reference for itself or does not touch it, so a missing picture leaves the drag events
 * without effect here.
 */
#include "game/board/TouchCircle.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/input/PlayerInputHandler.h"

namespace MainGame::Board {

using Engine::Vector3;

void TouchCircle::Awake() {
    if (auto* circle = touchCircle.Get()) {
        circle->GetGameObject().SetActive(false);
        circle->SetColor(shootableColor);
    }
    // The call inside the lambda is virtual, so a subclass that overrides ShowTouchCircle has its
    // own version run.
    ShowTouchCircleHandle = Engine::Handler<Vector3>([this](Vector3 position) { ShowTouchCircle(position); });
    ChangeTouchCircleColorHandle =
        Engine::Handler<Vector3, Vector3>::Bind(this, &TouchCircle::ChangeTouchCircleColor);
    HideTouchCircleHandle = Engine::Handler<Vector3, Vector3>::Bind(this, &TouchCircle::HideTouchCircle);
    if (auto* input = playerInputHandler.Get()) {
        Subscribe(input->OnStartDragging, ShowTouchCircleHandle);
        Subscribe(input->OnDragging, ChangeTouchCircleColorHandle);
        Subscribe(input->OnEndDragging, HideTouchCircleHandle);
    }
}

void TouchCircle::ShowTouchCircle(Vector3 touchPosition) {
    auto* circle = touchCircle.Get();
    if (!circle)
        return;
    circle->GetGameObject().SetActive(true);
    // With no main camera the circle still appears, at whatever position it had before.
    if (const Engine::Camera* camera = Engine::Camera::Main())
        circle->GetTransform().SetPosition(camera->WorldToScreenPoint(touchPosition));
}

// The circle keeps its colour during a drag; the handler marks where a second tint would go.
void TouchCircle::ChangeTouchCircleColor(Vector3 /*start*/, Vector3 /*current*/) {}

void TouchCircle::HideTouchCircle(Vector3 /*start*/, Vector3 /*end*/) {
    if (auto* circle = touchCircle.Get())
        circle->GetGameObject().SetActive(false);
}

} // namespace MainGame::Board
