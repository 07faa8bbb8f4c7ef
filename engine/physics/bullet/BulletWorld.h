#pragma once
// The Bullet side of the physics world. Private to engine/physics: only its .cpp files include this header,
// so no Bullet header reaches game code. Impl is implemented in four files: BulletWorld.cpp (the world, its
// gravity, pair filter and state hash), BulletBindings.cpp (one Bullet object per collider or body, made,
// changed and removed as the components are), BulletStep.cpp (the step) and BulletQueries.cpp (ray and
// sphere tests).

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/ContactDispatch.h"
#include "engine/physics/bullet/SleepAwareWorld.h"

#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

/// Four floats worked on at once (GCC's and Clang's vectors): each lane is the float operation on its own,
/// so a result has the bits of the same operations done one by one.
using FloatLanes = float __attribute__((vector_size(16)));

/// One Bullet collision object: a collider (static, or the shape of a body) or a body without a collider.
enum FilterFlag : unsigned { Collides = 1u, Moves = 2u, IsTrigger = 4u, HasBody = 8u };

struct Collider::Binding {
    PhysicsWorld::Impl* world = nullptr;
    Collider* collider = nullptr;   ///< nullptr for a body without a collider
    Rigidbody* rigidbody = nullptr; ///< nullptr for a static collider
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    btRigidBody* body = nullptr; ///< `object` as a body, when there is a rigidbody
    Vector3 offset{0.0f}; ///< scaled collider centre, in the object's rotated frame (see Impl::SetOffset)
    Vector3 scale{1.0f};  ///< lossy scale the shape was built for
    int layer = 0;
    std::size_t index = 0;  ///< position in Impl::bindings and Impl::steps
    bool waking = false;    ///< a static object placed since the last step, active for the next one
    bool queryOnly = false; ///< a static collider whose layer meets no layer: only in the ray-test world
    /// What the pair filter needs, kept here so that it touches nothing else (see FilterFlag).
    unsigned filter = 0;

    bool IsDynamic() const { return body && !body->isKinematicObject(); }
};

struct PhysicsWorld::Impl final : btOverlapFilterCallback {
    using Binding = Collider::Binding;

    Impl();
    ~Impl() override;

    /// One fixed step (BulletStep.cpp): moved transforms are copied into Bullet, Bullet steps, the poses of
    /// the awake dynamic bodies are written back to their transforms, then the contact-begin and
    /// trigger-enter callbacks run (ContactDispatch). Nothing is allocated in a step in which no collider
    /// comes or goes. A step of zero or fewer seconds does nothing.
    void Step(float seconds);
    /// Ray and sphere tests (BulletQueries.cpp) of both Bullet worlds, after copying moved transforms in,
    /// as PhysicsWorld::Raycast and PhysicsWorld::SphereCast describe them.
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit);
    bool SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask, RaycastHit& hit,
                    const Collider* ignore);
    void SetGravity(const Vector3& value);
    /// See PhysicsWorld::StateHash.
    std::uint64_t StateHash() const;

    /// Brings the object's bindings in line with its enabled rigidbody and colliders.
    void Refresh(GameObject& object);
    /// Moves and resizes one binding from its transform now. A kinematic body that does not teleport
    /// sweeps there during the next step, with the velocity of that move.
    void SyncBinding(Binding& binding, bool teleport = true);
    /// Takes the object out of the world and puts it back, so its pairs are filtered again.
    void Readd(Binding& binding);
    /// Applies a body's changed settings (mass, drag, gravity, kinematic flag, constraints).
    void Reconfigure(Binding& binding);
    /// Applies a collider's changed trigger flag and material.
    void ApplyMaterial(Binding& binding);
    /// The collider's size or centre changed: its shape is rebuilt before the next step or query.
    void ShapeChanged(Binding& binding) { steps[binding.index].shapeDirty = true; }
    /// Sets the binding's offset and its entry's `centred`, so the step need not compare the offset for
    /// every ball it writes back.
    void SetOffset(Binding& binding, const Vector3& value) {
        binding.offset = value;
        steps[binding.index].centred = value == Vector3(0.0f);
    }

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    Binding& Create(GameObject& object, Collider* collider, Rigidbody* rigidbody);
    void Destroy(Binding& binding);
    void ApplyBodySettings(Binding& binding);
    static void UpdateFilter(Binding& binding);
    void AddToWorld(Binding& binding);
    void RemoveFromWorld(Binding& binding);
    void UpdateShape(Binding& binding, const Vector3& scale);
    btTransform PoseOf(const Binding& binding) const;
    void SyncFromTransforms();
    void WriteBack();
    void SetDampingStep(float seconds);
    void WakeStatic(Binding& binding);
    /// The Bullet world the binding's object lives in.
    btCollisionWorld& OwnerWorld(const Binding& binding);

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SleepAwareWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // Static colliders on layers that collide with nothing (the drag surface under the whole board) are
    // only ever hit by rays: kept out of the simulated world, no moving body meets them in its broadphase.
    btDbvtBroadphase queryBroadphase;
    btCollisionWorld queryWorld{&dispatcher, &queryBroadphase, &configuration};

    /// What a step reads of a binding every time, whether it moved or not: one entry per binding, at the
    /// binding's index, so that matching transforms to Bullet and writing poses back walk one array in the
    /// bindings' order instead of each binding and its transform.
    /// The write-back reads only this entry, the body and the transform for a ball: the binding itself,
    /// another allocation per ball, would push more of Bullet's bodies out of the cache between steps.
    struct StepEntry {
        Transform* transform = nullptr;  ///< the binding's transform
        std::uint32_t syncedVersion = 0; ///< the transform's version Bullet's object was last matched to
        bool shapeDirty = false;         ///< the collider's shape is to be rebuilt
        bool centred = true;             ///< the binding's offset is zero (see Impl::SetOffset)
        btRigidBody* body = nullptr;     ///< the binding's body, nullptr for a static collider
        Binding* binding = nullptr;
    };

    std::vector<std::unique_ptr<Binding>> bindings;
    std::vector<StepEntry> steps; ///< parallel to bindings
    ContactDispatch contacts;
    std::vector<Binding*> wakingStatics;
    float dampingStep = 0.02f;
    std::uint32_t layerMatrixVersion = 0;
    std::uint32_t layerChanges = 0; ///< GameObject::LayerChanges() when the layers were last compared
    /// The balls' parent, whose inverse pose the write-back uses, as it was at the last write-back: worked
    /// out again only when the parent (its instance id, so a new one at the same address is not taken for
    /// it) or its version changed.
    struct ParentPose {
        const Transform* transform = nullptr;
        int instanceId = 0;
        std::uint32_t version = 0;
        glm::mat4 worldToLocal{1.0f};
        FloatLanes columns[4]{}; ///< worldToLocal's columns
        Quaternion inverseRotation{1.0f, 0.0f, 0.0f, 0.0f};
    } writeBackParent;
};

/// Bullet's damping rate for a drag value, at a given step: (1 - rate)^step = 1 / (1 + drag * step).
float DampingForDrag(float drag, float step);

inline btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

/// The binding a Bullet object stands for (its user pointer), or nullptr.
inline Collider::Binding* BindingOf(const btCollisionObject* object) {
    return object ? static_cast<Collider::Binding*>(object->getUserPointer()) : nullptr;
}

/// The world of the scene a component lives in, or nullptr (a template's component).
PhysicsWorld::Impl* WorldOf(const Component& component);

} // namespace Engine
