#pragma once
// Transform: position, rotation and scale of a GameObject, local to its parent, and the parent-child tree.
// World values are computed from the chain of parents. Every change bumps Version() on the transform and
// its descendants, so systems that mirror transforms (physics, rendering) can tell what moved.

#include "engine/core/Assert.h"
#include "engine/core/CloneKey.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

namespace Engine {

class GameObject;

class Transform final : public Object {
public:
    explicit Transform(GameObject& owner);
    ~Transform() override;

    GameObject& GetGameObject() const { return *owner; }

    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(const Vector3& value);
    Quaternion LocalRotation() const { return ResolvedLocalRotation(); }
    void SetLocalRotation(const Quaternion& value);
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(const Vector3& value);
    /// Both at once, as one change.
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    /// A local rotation kept as what it is worked out from, and worked out only when something reads it
    /// (in a headless frame nothing reads a moving ball's rotation). `resolve` gets this value back and
    /// returns the rotation, normalised; it must be a plain function of the value, so that the rotation read
    /// has the same bits whenever it is read. The physics keeps a body's rotation matrix here (three rows of
    /// four floats) and the parent's inverse rotation at the time of the write-back.
    struct DeferredRotation {
        float basis[12];
        Quaternion parentInverse;
        Quaternion (*resolve)(const DeferredRotation&);
    };
    /// As SetLocalPositionAndRotation(position, rotation.resolve(rotation)), one change; the rotation is
    /// worked out at the first read, or never if it is set again first.
    void SetLocalPositionAndDeferredRotation(const Vector3& position, const DeferredRotation& rotation);
    /// The same, with the rotation written in place: the caller fills every field of the returned value at
    /// once, before anything reads this transform, and keeps no reference to it. Inline, as Touch: the
    /// physics calls it for every moving ball every step.
    DeferredRotation& SetLocalPositionDeferringRotation(const Vector3& position) {
        localPosition = position;
        rotationDeferred = true;
        ++version;
        if (watched)
            ++watchedChanges;
        localToWorldValid = worldToLocalValid = false;
        if (!children.empty())
            TouchChildren();
        return deferredRotation;
    }
    Vector3 LocalEulerAngles() const { return Math::EulerAngles(ResolvedLocalRotation()); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Math::Euler(degrees)); }

    Vector3 Position() const;
    void SetPosition(const Vector3& value);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& value);
    Vector3 EulerAngles() const { return Math::EulerAngles(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Math::Euler(degrees)); }
    /// World scale, ignoring any shear from rotated, unevenly scaled parents.
    Vector3 LossyScale() const;

    /// Turns by Euler angles in degrees about the transform's own axes (z, then x, then y).
    void Rotate(const Vector3& eulerDegrees);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Transform* Parent() const { return parent; }
    /// Re-parents (nullptr = scene root). With worldPositionStays the world pose is kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return children.size(); }
    /// Child `index`, which must be below ChildCount().
    Transform& GetChild(std::size_t index) const {
        ENGINE_ASSERT(index < children.size(), "a child index below ChildCount()");
        return *children[index];
    }
    bool IsChildOf(const Transform& ancestor) const;

    /// Both matrices are kept until this transform or one of its parents changes, so reading them (and
    /// Position, SetPosition, the point conversions below) costs a multiplication in steady frames.
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    Vector3 TransformDirection(const Vector3& localDirection) const;
    Vector3 Forward() const { return Rotation() * Math::Forward; }
    Vector3 Up() const { return Rotation() * Math::Up; }
    Vector3 Right() const { return Rotation() * Math::Right; }

    std::uint32_t Version() const { return version; }
    /// Counts the changes of every watched transform (Watch), for a system that keeps work for a few
    /// transforms among many (the widget layout): while the count stands still, none of them changed.
    static std::uint32_t WatchedChanges() { return watchedChanges; }
    /// From now on, each change of this transform (its own or a parent's) also counts in WatchedChanges.
    void Watch() { watched = true; }

    // For ObjectCloner, on a copy that nothing reads yet: the source's local pose, and a copied child linked
    // under this transform, both set as they are (no change is recorded, no pose is recomputed).
    void CopyLocalPose(const Transform& source, CloneKey);
    void LinkCopiedChild(Transform& child, CloneKey);

private:
    friend class GameObject;
    friend class Scene;
    /// Records a change of this transform's pose or parent, and of its children's world poses.
    void Touch();
    void TouchChildren();
    /// An object ended at once leaves its parent, keeping its local pose.
    void DetachFromParent();
    /// Leaves the parent and lets go of the children, whose parent becomes the scene root.
    void Unlink();
    const glm::mat4& CachedLocalToWorld() const;
    const glm::mat4& CachedWorldToLocal() const;
    /// The local rotation, worked out first if it was deferred.
    const Quaternion& ResolvedLocalRotation() const {
        if (rotationDeferred) {
            localRotation = deferredRotation.resolve(deferredRotation);
            rotationDeferred = false;
        }
        return localRotation;
    }
    // What the physics writes for a moving ball every step comes first, together: a step with many balls
    // then evicts less of the physics' own data from the cache.
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vector3 localPosition{0.0f};
    std::uint32_t version = 1;
    bool watched = false;
    mutable bool localToWorldValid = false;
    mutable bool worldToLocalValid = false;
    mutable bool rotationDeferred = false;
    DeferredRotation deferredRotation{};
    GameObject* owner;
    mutable Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f}; ///< stale while rotationDeferred
    Vector3 localScale{1.0f};
    mutable glm::mat4 localToWorld{1.0f};
    mutable glm::mat4 worldToLocal{1.0f};
    static inline std::uint32_t watchedChanges = 0;
};

} // namespace Engine
