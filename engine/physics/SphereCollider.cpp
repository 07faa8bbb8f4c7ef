/*
 * Keeps a sphere's radius at zero or above and announces each change.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace Engine {

void SphereCollider::SetRadius(float value) {
    radius = std::max(value, 0.0f);
    ShapeChanged();
}

} // namespace Engine
