/*
 * Raises negative edge lengths to zero, axis by axis, before the world is told of the new size.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

namespace Engine {

void BoxCollider::SetSize(const Vector3& value) {
    size = glm::max(value, Vector3(0.0f));
    ShapeChanged();
}

} // namespace Engine
