/*
 * Keeps each object's local pose as the stored truth and works out world values from the chain of
 * parents on demand. Setters write the local fields, then drop the cached matrices of this
 * transform and its whole subtree (Touch does this); the next read rebuilds them, parents first. A
 * local rotation may still be deferred, so it is read through ResolvedLocalRotation, and code that
 * writes it clears rotationDeferred. Links are plain pointers that must agree on both sides,
 * parent and child list.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

Transform::Transform(GameObject& o) : owner(&o) {}

Transform::~Transform() {
    Unlink();
}

// The parent's list is cleaned first, or it would keep a pointer to a transform being destroyed.
// The children keep their local poses, so their world poses change as they become roots; each is
// touched once its parent is cleared.
void Transform::Unlink() {
    if (parent)
        std::erase(parent->children, this);
    parent = nullptr;
    for (Transform* child : children) {
        child->parent = nullptr;
        child->Touch();
    }
    children.clear();
}

void Transform::DetachFromParent() {
    if (!parent)
        return;
    std::erase(parent->children, this);
    parent = nullptr;
    Touch();
}

void Transform::CopyLocalPose(const Transform& source, CloneKey) {
    localPosition = source.localPosition;
    // Resolving here leaves the source's deferred data behind: the copy needs only the finished
    // quaternion.
    localRotation = source.ResolvedLocalRotation();
    rotationDeferred = false;
    localScale = source.localScale;
}

void Transform::LinkCopiedChild(Transform& child, CloneKey) {
    child.parent = this;
    children.push_back(&child);
}

// Recurses through the subtree, since a parent's move changes the world pose of its descendants;
// with two watched children under an unwatched parent, one call adds 2 to watchedChanges.
void Transform::Touch() {
    ++version;
    if (watched)
        ++watchedChanges;
    localToWorldValid = worldToLocalValid = false;
    TouchChildren();
}

void Transform::TouchChildren() {
    for (Transform* child : children)
        child->Touch();
}

void Transform::SetLocalPosition(const Vector3& value) {
    localPosition = value;
    Touch();
}
void Transform::SetLocalRotation(const Quaternion& value) {
    localRotation = glm::normalize(value);
    // Without this, the next read would run the pending resolve and overwrite the value just set.
    rotationDeferred = false;
    Touch();
}
void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    localPosition = position;
    localRotation = glm::normalize(rotation);
    rotationDeferred = false;
    Touch();
}
void Transform::SetLocalPositionAndDeferredRotation(const Vector3& position,
                                                    const DeferredRotation& rotation) {
    SetLocalPositionDeferringRotation(position) = rotation;
}
void Transform::SetLocalScale(const Vector3& value) {
    localScale = value;
    Touch();
}

const glm::mat4& Transform::CachedLocalToWorld() const {
    if (!localToWorldValid) {
        // Scale applies first, then rotation, then translation: with scale 2, no rotation and
        // position (5, 0, 0), local point (1, 0, 0) lands at (7, 0, 0) in the parent's space.
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) *
                                glm::mat4_cast(ResolvedLocalRotation()) *
                                glm::scale(glm::mat4(1.0f), localScale);
        localToWorld = parent ? parent->CachedLocalToWorld() * local : local;
        localToWorldValid = true;
    }
    return localToWorld;
}

const glm::mat4& Transform::CachedWorldToLocal() const {
    if (!worldToLocalValid) {
        worldToLocal = glm::inverse(CachedLocalToWorld());
        worldToLocalValid = true;
    }
    return worldToLocal;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    return CachedLocalToWorld();
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return CachedWorldToLocal();
}

Vector3 Transform::Position() const {
    // Only the parent's matrix is needed, so moving an object and reading its position back does
    // not rebuild its own.
    return parent ? Vector3(parent->CachedLocalToWorld() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::SetPosition(const Vector3& value) {
    localPosition = parent ? Vector3(parent->CachedWorldToLocal() * glm::vec4(value, 1.0f)) : value;
    Touch();
}

Quaternion Transform::Rotation() const {
    return parent ? parent->Rotation() * ResolvedLocalRotation() : ResolvedLocalRotation();
}

void Transform::SetRotation(const Quaternion& value) {
    localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * value : value);
    rotationDeferred = false;
    Touch();
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::LossyScale() const {
    return parent ? parent->LossyScale() * localScale : localScale;
}

void Transform::Rotate(const Vector3& eulerDegrees) {
    SetLocalRotation(ResolvedLocalRotation() * Math::Euler(eulerDegrees));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // A transform may not go under itself or a descendant: the loop would make the walks up the
    // parents endless.
    if (newParent == parent || newParent == this || (newParent && newParent->IsChildOf(*this)))
        return;
    // Read before the links change, as all three come from the old parent.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    if (parent)
        std::erase(parent->children, this);
    parent = newParent;
    if (parent)
        parent->children.push_back(this);
    if (worldPositionStays) {
        const Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1.0f);
        localScale = worldScale / parentScale;
        localRotation =
            parent ? glm::normalize(glm::inverse(parent->Rotation()) * worldRotation) : worldRotation;
        rotationDeferred = false;
        localPosition =
            parent ? Vector3(parent->CachedWorldToLocal() * glm::vec4(worldPosition, 1.0f)) : worldPosition;
    }
    Touch();
    owner->OnParentChanged();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = parent; t; t = t->parent)
        if (t == &ancestor)
            return true;
    return false;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(CachedLocalToWorld() * glm::vec4(p, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(CachedWorldToLocal() * glm::vec4(p, 1.0f));
}
Vector3 Transform::TransformDirection(const Vector3& d) const {
    return Rotation() * d;
}

} // namespace Engine
