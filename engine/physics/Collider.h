#pragma once
// Collider: the shape of an object for contacts, triggers and ray tests (see SphereCollider, BoxCollider).
//
// - Size follows the transform's lossy scale: a ball that grows collides at its new size from the next
//   physics step (or ray test) on.
// - A collider on an object with an enabled Rigidbody moves with that body; a collider without one is static
//   (walls, the board) and follows its transform when game code moves it. A body uses the first enabled
//   collider of its own object; further colliders on that object take no part.
// - A disabled collider (component disabled or object inactive) takes part in no contact and no ray test.
//   Enabled again while touching something, it reports that contact again.
// - A trigger gets no contact response: the bodies pass through it, and OnTriggerEnter(Collider&) runs on
//   both objects instead of OnCollisionEnter. Ray tests skip triggers.
// - Friction and bounciness of two touching colliders combine by multiplication.

#include "engine/core/Component.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

class Rigidbody;

enum class ColliderShape { Sphere, Box };

class Collider : public Component {
public:
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);
    /// Centre of the shape in the object's local space (scaled with the object).
    Vector3 Center() const { return center; }
    void SetCenter(const Vector3& value);
    float Friction() const { return friction; }
    void SetFriction(float value);
    /// 0 for no bounce, 1 for a bounce that keeps all the speed (when the other side also has 1).
    float Bounciness() const { return bounciness; }
    void SetBounciness(float value);
    /// The body this collider moves with (on the same object), or nullptr for a static collider.
    Rigidbody* AttachedRigidbody() const;

    virtual ColliderShape ShapeType() const = 0;
    /// Unscaled size of the shape: the radius on every axis for a sphere, the edge lengths for a box.
    virtual Vector3 ShapeSize() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    struct Binding; ///< the physics world's record of this collider
    Binding* PhysicsBinding() const { return binding; }

protected:
    Collider() = default;
    Collider(const Collider& other)
        : Component(other), isTrigger(other.isTrigger), center(other.center), friction(other.friction),
          bounciness(other.bounciness) {}
    /// Shapes call this when their size changes; the world rebuilds the shape before its next step.
    void ShapeChanged();

private:
    friend struct PhysicsWorld::Impl;
    bool isTrigger = false;
    Vector3 center{0.0f};
    float friction = 0.5f;
    float bounciness = 0.0f;
    bool simulated = false; // between OnEnable and OnDisable
    Binding* binding = nullptr;
};

} // namespace Engine
