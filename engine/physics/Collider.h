#pragma once
// Collider: the shape of an object for contacts, triggers and ray tests. Its size follows the transform's
// scale every physics step (a ball that grows collides at its new size). A disabled collider takes part in
// no contact and no ray test; a trigger collider gets no contact response and reports OnTriggerEnter.

#include "engine/core/Component.h"

namespace Engine {

class Rigidbody;

class Collider : public Component {
public:
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);
    Vector3 Center() const { return center; }
    void SetCenter(const Vector3& value);
    /// The body this collider moves with (on the same object), or nullptr for a static collider.
    Rigidbody* AttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    struct Binding; ///< the physics world's record of this collider
    Binding* PhysicsBinding() const { return binding; }

protected:
    Collider() = default;
    Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), center(other.center) {}

private:
    friend class PhysicsWorld;
    bool isTrigger = false;
    Vector3 center{0.0f};
    Binding* binding = nullptr;
};

} // namespace Engine
