#include "framework/menu/CameraMotionFilter.h"

#include "engine/prefs/Preferences.h"
#include "framework/menu/MenuSettings.h"

namespace Framework {

void CameraMotionFilter::Start() {
    restPosition = GetTransform().Position();
    if (Engine::Transform* s = source.Get())
        sourceRest = s->Position();
}

void CameraMotionFilter::Update() {
    Engine::Transform* s = source.Get();
    Engine::Transform& transform = GetTransform();
    // Still most frames: nothing it depends on changed since it found the camera in place.
    const std::uint32_t sourceVersion = s ? s->Version() : 0;
    if (inPlace.known && inPlace.source == s && inPlace.sourceVersion == sourceVersion &&
        inPlace.version == transform.Version() && inPlace.store == Engine::Preferences::Version())
        return;
    const Engine::Vector3 offset =
        s && !MenuSettings::ReducedMotion() ? s->Position() - sourceRest : Engine::Vector3(0.0f);
    // An unchanged camera keeps its transform's version, so nothing that follows it works anything out
    // again.
    inPlace.known = transform.Position() == restPosition + offset;
    if (!inPlace.known) {
        transform.SetPosition(restPosition + offset);
        return;
    }
    inPlace.source = s;
    inPlace.sourceVersion = sourceVersion;
    inPlace.version = transform.Version();
    inPlace.store = Engine::Preferences::Version();
}

} // namespace Framework
