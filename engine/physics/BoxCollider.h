#pragma once
// BoxCollider: a box of Size() (edge lengths in local space) around Center(), turning with the object.

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    Vector3 Size() const { return size; }
    void SetSize(const Vector3& value);

    ColliderShape ShapeType() const override { return ColliderShape::Box; }
    Vector3 ShapeSize() const override { return size; }

private:
    Vector3 size{1.0f};
};

} // namespace Engine
