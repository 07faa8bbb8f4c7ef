#include "game/board/AimPath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/balls/Ball.h"
#include "game/board/BallShooterSetting.h"

#include <algorithm>
#include <cmath>

namespace MainGame::Board {

using Engine::Vector3;

namespace {

void SetActive(Engine::Component* component, bool active) {
    if (component && component->GetGameObject().ActiveSelf() != active)
        component->GetGameObject().SetActive(active);
}

} // namespace

void AimPath::Awake() {
    OnStartDraggingHandle = Engine::Handler<Vector3>::Bind(this, &AimPath::OnStartDragging);
    OnDraggingHandle = Engine::Handler<Vector3, Vector3>::Bind(this, &AimPath::OnDragging);
    OnEndDraggingHandle = Engine::Handler<Vector3, Vector3>::Bind(this, &AimPath::OnEndDragging);
    if (auto* input = playerInputHandler.Get()) {
        Subscribe(input->OnStartDragging, OnStartDraggingHandle);
        Subscribe(input->OnDragging, OnDraggingHandle);
        Subscribe(input->OnEndDragging, OnEndDraggingHandle);
    }
    SetShown(false);
    // Updated only during a drag.
    SetUpdating(dragging);
}

// The drag handlers only note the drag: the path is worked out in Update, once a frame, after the frame's
// physics step.
void AimPath::OnStartDragging(Vector3 start) {
    dragging = true;
    SetUpdating(true);
    dragStart = dragCurrent = start;
}

void AimPath::OnDragging(Vector3 start, Vector3 current) {
    dragging = true;
    SetUpdating(true);
    dragStart = start;
    dragCurrent = current;
    // The aim arrow, which hears the drag first, gives its picture its own tint back when the pull leaves
    // the sideways pose; while the last refresh found that a release would not fire, it stays grey with the
    // path and the meter.
    if (arrowGreyed)
        GreyArrow(true);
}

void AimPath::OnEndDragging(Vector3 /*start*/, Vector3 /*end*/) {
    dragging = false;
    SetUpdating(false);
    SetShown(false);
    GreyArrow(false);
}

void AimPath::GreyArrow(bool grey) {
    Engine::MeshRenderer* arrow = arrowImage.Get();
    if (!arrow)
        return;
    Engine::Color& tint = arrow->GetMaterial().color;
    // The arrow's own tint is the aim arrow's; it is kept aside while greyed and given back after. A tint
    // other than the grey while greyed is one the aim arrow has just given back: it is the one to keep.
    if (grey) {
        if (!arrowGreyed || tint != disabledColor)
            arrowOwnColor = tint;
        tint = disabledColor;
    } else if (arrowGreyed) {
        tint = arrowOwnColor;
    }
    arrowGreyed = grey;
}

void AimPath::Update() {
    if (dragging)
        Refresh();
}

void AimPath::SetShown(bool shown) {
    if (!shown) {
        for (const auto& dot : pathDots)
            SetActive(dot.Get(), false);
        shownDots = 0;
    }
    SetActive(hitMarker.Get(), shown && hasHit);
    SetActive(powerMeter.Get(), shown);
}

void AimPath::ShowDots(int count, const Vector3& origin, const Vector3& direction,
                       const Engine::Color& color) {
    const int total = static_cast<int>(pathDots.size());
    count = std::clamp(count, 0, total);
    for (int i = 0; i < total; ++i) {
        Engine::MeshRenderer* dot = pathDots[static_cast<std::size_t>(i)].Get();
        if (!dot)
            continue;
        const bool shown = i < count;
        if (shown) {
            Vector3 at = origin + direction * (dotSpacing * static_cast<float>(i + 1));
            at.y = dot->GetTransform().Position().y;
            dot->GetTransform().SetPosition(at);
            dot->GetMaterial().color = color;
        }
        SetActive(dot, shown);
    }
    shownDots = count;
}

void AimPath::Refresh() {
    const BallShooter* shooter = ballShooter.Get();
    if (!shooter || !shooter->CommonSetting()) {
        SetShown(false);
        return;
    }
    const BallShooter::Aim aim = shooter->AimFor(dragStart, dragCurrent);
    ready = shooter->WouldShoot(dragStart, dragCurrent);
    power = aim.power;

    // The cast starts where the shot does: at the barrel ball, with its size.
    const Balls::Ball* ball = shooter->CurrentBall();
    Vector3 origin = shooter->CommonSetting()->BarrelPosition();
    float radius = 0.25f;
    const Engine::Collider* self = nullptr;
    if (ball) {
        origin = ball->GetTransform().Position();
        if (const Engine::MeshRenderer* renderer = ball->Renderer())
            radius = std::max(renderer->WorldBounds().extents.x, 0.05f);
        self = ball->GetComponent<Engine::Collider>();
    }

    float length = maxPathLength;
    hasHit = false;
    Engine::Scene* scene = GetGameObject().GetScene();
    if (scene && Engine::Math::Magnitude(aim.direction) > 0.5f) {
        Engine::RaycastHit hit;
        if (scene->Physics().SphereCast(Engine::Ray{origin, aim.direction}, radius, maxPathLength,
                                        castLayerMask, hit, self)) {
            length = hit.distance;
            hasHit = true;
            hitPoint = origin + aim.direction * hit.distance;
        }
    } else {
        length = 0.0f;
    }

    const Engine::Color path = ready ? pathColor : disabledColor;
    ShowDots(static_cast<int>(std::floor(length / dotSpacing)), origin, aim.direction, path);
    if (Engine::MeshRenderer* marker = hitMarker.Get(); marker && hasHit) {
        Vector3 at = hitPoint;
        at.y = marker->GetTransform().Position().y;
        marker->GetTransform().SetPosition(at);
        const Vector3 scale = marker->GetTransform().LocalScale();
        marker->GetTransform().SetLocalScale({radius * 2.0f, radius * 2.0f, scale.z});
        marker->GetMaterial().color = path;
    }
    SetActive(hitMarker.Get(), hasHit);

    if (Engine::MeshRenderer* meter = powerMeter.Get()) {
        Engine::Transform& fill = meter->GetTransform();
        const Vector3 scale = fill.LocalScale();
        const float filled = std::max(power, 0.02f) * meterLength;
        fill.SetLocalScale({scale.x, filled, scale.z});
        const Vector3 at = fill.LocalPosition();
        fill.SetLocalPosition({at.x, filled * 0.5f + meterBase, at.z});
        // Below full force the fill warms a little as it grows; full force is a colour of its own.
        const Engine::Color filling = Engine::Color::Lerp(meterColor, fullPowerColor, power * 0.4f);
        meter->GetMaterial().color = !ready ? disabledColor : (power >= 1.0f ? fullPowerColor : filling);
        SetActive(meter, true);
    }
    GreyArrow(!ready);
}

} // namespace MainGame::Board
