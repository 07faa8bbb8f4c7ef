#pragma once
// Collision: what OnCollisionEnter receives about the other side of a contact that began.

#include "engine/core/Math.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    GameObject* gameObject = nullptr; ///< the other object
    Collider* collider = nullptr;     ///< the other object's collider in the contact
    Rigidbody* rigidbody = nullptr;   ///< the other object's body, if it has one
    Vector3 point{0.0f};              ///< a contact point, world space
    Vector3 normal{0.0f};             ///< contact normal pointing from the other object to this one
};

} // namespace Engine
