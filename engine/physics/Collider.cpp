/*
 * Keeps a collider's settings in its own fields and passes a change on to the physics world only
 * while a binding exists, so values can be set before the collider is in a world. Enabling,
 * disabling and destroying set the simulated flag first and then have the world refresh the whole
 * object.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/bullet/BulletWorld.h"

#include <algorithm>

namespace Engine {

void Collider::SetIsTrigger(bool value) {
    // An unchanged value returns early, which spares the world a needless re-add.
    if (isTrigger == value)
        return;
    isTrigger = value;
    if (binding) {
        binding->world->ApplyMaterial(*binding);
        binding->world->Readd(*binding);
    }
}

void Collider::SetCenter(const Vector3& value) {
    center = value;
    ShapeChanged();
}

void Collider::SetFriction(float value) {
    friction = std::max(value, 0.0f);
    if (binding)
        binding->world->ApplyMaterial(*binding);
}

void Collider::SetBounciness(float value) {
    bounciness = std::clamp(value, 0.0f, 1.0f);
    if (binding)
        binding->world->ApplyMaterial(*binding);
}

void Collider::ShapeChanged() {
    if (binding)
        binding->world->ShapeChanged(*binding);
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (binding)
        return binding->rigidbody;
    // Unbound, the answer comes from the object's components instead of the world's record.
    return GetGameObject().GetComponent<Rigidbody>();
}

void Collider::OnEnable() {
    simulated = true;
    if (auto* world = WorldOf(*this))
        world->Refresh(GetGameObject());
}

void Collider::OnDisable() {
    simulated = false;
    if (auto* world = WorldOf(*this))
        world->Refresh(GetGameObject());
}

void Collider::OnDestroy() {
    simulated = false;
    if (binding)
        binding->world->Refresh(GetGameObject());
}

} // namespace Engine
