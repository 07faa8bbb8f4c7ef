#include "framework/menu/CameraMotionFilter.h"

#include "framework/menu/MenuSettings.h"

namespace Framework {

void CameraMotionFilter::Start() {
    restPosition = GetTransform().Position();
    if (Engine::Transform* s = source.Get())
        sourceRest = s->Position();
}

void CameraMotionFilter::Update() {
    Engine::Transform* s = source.Get();
    const Engine::Vector3 offset =
        s && !MenuSettings::ReducedMotion() ? s->Position() - sourceRest : Engine::Vector3(0.0f);
    // Still most frames: an unchanged camera keeps its transform's version, so nothing that follows it
    // works anything out again.
    Engine::Transform& transform = GetTransform();
    if (transform.Position() != restPosition + offset)
        transform.SetPosition(restPosition + offset);
}

} // namespace Framework
