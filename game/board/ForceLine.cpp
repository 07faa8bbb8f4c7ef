/*
 * Stretches a line object to show how far the player has dragged. Awake hides the line, derives
 * its proportions from the authored scale and subscribes to the three drag events. Each drag then
 * runs through enable, scale and disable, which share scaleXYRate and minScale, so Awake must have
 * measured the line before the first drag arrives.
 */
#include "game/board/ForceLine.h"

#include "engine/core/GameObject.h"
#include "game/input/PlayerInputHandler.h"
#include "game/settings/GamePlaySetting.h"
#include "game/settings/MainSceneInstaller.h"

namespace MainGame::Board {

using Engine::Vector3;

const ForceLine::Setting& ForceLine::CurrentSetting() const {
    return mainSceneInstaller->GamePlaySetting().ForceLineSetting();
}

void ForceLine::Awake() {
    if (auto* line = forceLineScaleObject.Get()) {
        line->GetGameObject().SetActive(false);
        const Vector3 scale = line->LocalScale();
        // An authored scale of (0.5, 2, 1) gives a rate of 4, so a minimum size of 1 yields a
        // minScale of (0.25, 1, 1).
        scaleXYRate = scale.y / scale.x;
        const float minSize = CurrentSetting().MinSizeClamp();
        minScale = Vector3(minSize / scaleXYRate, minSize, scale.z);
    }
    EnableForceLineHandle = Engine::Handler<Vector3>::Bind(this, &ForceLine::EnableForceLine);
    ScaleForceLineHandle = Engine::Handler<Vector3, Vector3>::Bind(this, &ForceLine::ScaleForceLine);
    DisableForceLineHandle = Engine::Handler<Vector3, Vector3>::Bind(this, &ForceLine::DisableForceLine);
    if (auto* input = playerInputHandler.Get()) {
        Subscribe(input->OnStartDragging, EnableForceLineHandle);
        Subscribe(input->OnDragging, ScaleForceLineHandle);
        Subscribe(input->OnEndDragging, DisableForceLineHandle);
    }
}

void ForceLine::EnableForceLine(Vector3 /*start*/) {
    if (auto* line = forceLineScaleObject.Get()) {
        line->SetLocalScale(minScale);
        line->GetGameObject().SetActive(true);
    }
}

void ForceLine::ScaleForceLine(Vector3 start, Vector3 current) {
    const Setting& setting = CurrentSetting();
    // Under the default limits of 0 and 5, a drag of 8 units gives a size of 5; at a rate of 4 the
    // x scale is then 1.25.
    const float size = Engine::Math::Clamp(Engine::Math::Distance(current, start), setting.MinSizeClamp(),
                                           setting.MaxSizeClamp());
    if (auto* line = forceLineScaleObject.Get())
        line->SetLocalScale(Vector3(size / scaleXYRate, size, minScale.z));
}

void ForceLine::DisableForceLine(Vector3 /*start*/, Vector3 /*end*/) {
    if (auto* line = forceLineScaleObject.Get())
        line->GetGameObject().SetActive(false);
}

} // namespace MainGame::Board
