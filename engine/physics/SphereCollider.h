#pragma once
// SphereCollider: a sphere of Radius() around Center(). Under a non-uniform scale the largest axis scales
// the radius.

#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider final : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    float Radius() const { return radius; }
    void SetRadius(float value);

    ColliderShape ShapeType() const override { return ColliderShape::Sphere; }
    Vector3 ShapeSize() const override { return Vector3(radius); }

private:
    float radius = 0.5f;
};

} // namespace Engine
