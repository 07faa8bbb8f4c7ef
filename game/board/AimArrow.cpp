/*
 * Turns drag events into the pose of the aim arrow. Awake hides the arrow, subscribes the three
 * handlers and stores the authored rotation; each drag movement then picks the aiming or the
 * sideways pose by comparing z, and the end of the drag puts the stored rotation back.
 */
#include "game/board/AimArrow.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/input/PlayerInputHandler.h"
#include "game/settings/GamePlaySetting.h"
#include "game/settings/MainSceneInstaller.h"

namespace MainGame::Board {

using Engine::Vector3;

const AimArrow::Setting& AimArrow::CurrentSetting() const {
    return mainSceneInstaller->GamePlaySetting().AimArrowSetting();
}

void AimArrow::Awake() {
    if (auto* arrow = aimArrow.Get())
        arrow->GetGameObject().SetActive(false);
    if (auto* image = arrowImage.Get())
        image->GetMaterial().color = CurrentSetting().ShootableColor();
    OnStartDraggingHandle = Engine::Handler<Vector3>::Bind(this, &AimArrow::OnStartDragging);
    OnDraggingHandle = Engine::Handler<Vector3, Vector3>::Bind(this, &AimArrow::OnDragging);
    OnEndDraggingHandle = Engine::Handler<Vector3, Vector3>::Bind(this, &AimArrow::OnEndDragging);
    if (auto* input = playerInputHandler.Get()) {
        Subscribe(input->OnStartDragging, OnStartDraggingHandle);
        Subscribe(input->OnDragging, OnDraggingHandle);
        Subscribe(input->OnEndDragging, OnEndDraggingHandle);
    }
    // Taken before any drag has turned the arrow, as OnEndDragging restores this value.
    if (auto* arrow = aimArrow.Get())
        originalRotation = arrow->Rotation();
}

void AimArrow::OnStartDragging(Vector3 /*start*/) {
    if (auto* arrow = aimArrow.Get())
        arrow->GetGameObject().SetActive(true);
}

void AimArrow::OnDragging(Vector3 start, Vector3 current) {
    Rotate(start, current);
}

void AimArrow::OnEndDragging(Vector3 /*start*/, Vector3 /*end*/) {
    if (auto* arrow = aimArrow.Get()) {
        arrow->GetGameObject().SetActive(false);
        arrow->SetRotation(originalRotation);
    }
}

void AimArrow::Rotate(const Vector3& start, const Vector3& current) {
    // An equal z counts as a backward pull, so a purely sideways drag still gets a measured angle.
    if (current.z > start.z)
        Disable(start, current);
    else
        Enable(start, current);
}

void AimArrow::Enable(const Vector3& start, const Vector3& current) {
    const Setting& setting = CurrentSetting();
    // The tint is written only on the first aiming pose after a sideways one, not on every
    // movement.
    if (disableColorFlag) {
        if (auto* image = arrowImage.Get())
            image->GetMaterial().color = setting.ShootableColor();
        disableColorFlag = false;
    }
    const Vector3 pull = start - current;
    // With the default axis +x and offset -90, a pull of (0, 0, 2) measures 90 and gives 0, while
    // (1, 0, 1) measures 45 and gives -45. Rotate lets only pulls with z of zero or more through
    // to here.
    const float angle = Engine::Math::Angle(pull, setting.Axis());
    if (auto* arrow = aimArrow.Get())
        arrow->SetRotation(Engine::Math::Euler(90.0f, 0.0f, angle + setting.AngleOffset()));
}

void AimArrow::Disable(const Vector3& start, const Vector3& current) {
    disableColorFlag = true;
    // With the default setting these match the poses Enable gives for pulls straight along +x and
    // -x. An equal x takes the 90 side.
    if (auto* arrow = aimArrow.Get())
        arrow->SetRotation(Engine::Math::Euler(90.0f, 0.0f, current.x < start.x ? -90.0f : 90.0f));
}

} // namespace MainGame::Board
