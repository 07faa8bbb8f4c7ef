// One step: transforms in, Bullet's step, poses out, then the contact callbacks.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/bullet/BulletWorld.h"

#include <cstring>

namespace Engine {

void PhysicsWorld::Impl::SetDampingStep(float seconds) {
    dampingStep = seconds;
    for (auto& binding : bindings)
        if (binding->body)
            binding->body->setDamping(DampingForDrag(binding->rigidbody->drag, seconds),
                                      DampingForDrag(binding->rigidbody->angularDrag, seconds));
}

void PhysicsWorld::Impl::SyncFromTransforms() {
    if (layerMatrixVersion != Physics::LayerMatrixVersion()) {
        layerMatrixVersion = Physics::LayerMatrixVersion();
        for (auto& binding : bindings)
            Readd(*binding);
    }
    // An object's layer rarely changes: its bindings are compared with it only after some object's did.
    const bool layersChanged = layerChanges != GameObject::LayerChanges();
    layerChanges = GameObject::LayerChanges();
    if (layersChanged) {
        // Each binding matched, then taken out and put back, in turn: the order Bullet sees them in.
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const StepEntry& entry = steps[i];
            Binding& binding = *entry.binding;
            if (entry.transform->Version() != entry.syncedVersion || entry.shapeDirty)
                SyncBinding(binding, false);
            if (binding.layer != binding.gameObject->Layer())
                Readd(binding);
        }
        return;
    }
    for (const StepEntry& entry : steps)
        if (entry.transform->Version() != entry.syncedVersion || entry.shapeDirty)
            SyncBinding(*entry.binding, false);
}

namespace {

// A moving body's local rotation under its parent, from the pose the step left: read only when something
// asks for the rotation (see Transform::DeferredRotation), the same arithmetic as when it was worked out at
// once in the write-back.
Quaternion ResolveBodyRotation(const Transform::DeferredRotation& deferred) {
    const float* m = deferred.basis;
    const btMatrix3x3 basis(m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]);
    btQuaternion rotation;
    basis.getRotation(rotation);
    return glm::normalize(deferred.parentInverse * FromBullet(rotation));
}

// A world point in the parent's frame: glm's worldToParent * vec4(point, 1), the same float operations in
// the same order ((x m0 + y m1) + (z m2 + m3), the multiplication by 1 being exact), so every bit is the
// same. `m` holds the matrix's four columns.
Vector3 ToParent(const FloatLanes* m, const btVector3& point) {
    const FloatLanes x = {point.x(), point.x(), point.x(), point.x()};
    const FloatLanes y = {point.y(), point.y(), point.y(), point.y()};
    const FloatLanes z = {point.z(), point.z(), point.z(), point.z()};
    const FloatLanes local = (m[0] * x + m[1] * y) + (m[2] * z + m[3]);
    return {local[0], local[1], local[2]};
}

// A pose written back at once: a body with a centre offset, or without a parent. Kept out of the write-back's
// loop, which GCC otherwise compiles into slower code for both paths (about 30 instructions a body more).
[[gnu::noinline]] void WriteBackNow(Transform& transform, const btTransform& pose, const Vector3& offset,
                                    const glm::mat4& worldToParent, const Quaternion& parentInverseRotation) {
    const Quaternion rotation = FromBullet(pose.getRotation());
    Vector3 position = FromBullet(pose.getOrigin());
    if (offset != Vector3(0.0f))
        position -= rotation * offset;
    if (transform.Parent())
        transform.SetLocalPositionAndRotation(Vector3(worldToParent * glm::vec4(position, 1.0f)),
                                              parentInverseRotation * rotation);
    else
        transform.SetPositionAndRotation(position, rotation);
}

} // namespace

void PhysicsWorld::Impl::WriteBack() {
    // Balls share a parent (the board's holder), which seldom moves: its inverse pose is worked out when it
    // changed, not per ball or per step.
    ParentPose& parent = writeBackParent;
    for (StepEntry& entry : steps) {
        btRigidBody* body = entry.body;
        if (!body || !body->isActive())
            continue;
        if (body->isKinematicObject()) {
            // An awake kinematic body costs Bullet a good part of a ball's step even when nothing moves it.
            // A step that left it still (its velocity is what this step's move gave it) puts it to sleep;
            // moving its transform wakes it again before the next step. Moving bodies still meet it.
            if (body->getLinearVelocity().isZero() && body->getAngularVelocity().isZero())
                body->setActivationState(ISLAND_SLEEPING);
            continue;
        }
        const btTransform& pose = body->getWorldTransform();
        Transform& transform = *entry.transform;
        const Transform* p = transform.Parent();
        if (p && (p != parent.transform || p->Version() != parent.version ||
                  p->GetInstanceID() != parent.instanceId)) {
            parent.transform = p;
            parent.instanceId = p->GetInstanceID();
            parent.version = p->Version();
            parent.worldToLocal = p->WorldToLocalMatrix();
            for (int i = 0; i < 4; ++i)
                std::memcpy(&parent.columns[i], &parent.worldToLocal[i], sizeof(parent.columns[i]));
            parent.inverseRotation = glm::inverse(p->Rotation());
        }
        if (p && entry.centred) {
            // A ball: its rotation is kept as Bullet's matrix and worked out only if something reads it.
            Transform::DeferredRotation& rotation =
                transform.SetLocalPositionDeferringRotation(ToParent(parent.columns, pose.getOrigin()));
            static_assert(sizeof(rotation.basis) == sizeof(btMatrix3x3));
            std::memcpy(rotation.basis, &pose.getBasis(), sizeof(rotation.basis));
            rotation.parentInverse = parent.inverseRotation;
            rotation.resolve = ResolveBodyRotation;
        } else {
            WriteBackNow(transform, pose, entry.binding->offset, parent.worldToLocal, parent.inverseRotation);
        }
        entry.syncedVersion = transform.Version();
    }
}

void PhysicsWorld::Impl::Step(float seconds) {
    if (!(seconds > 0.0f))
        return;
    if (seconds != dampingStep)
        SetDampingStep(seconds);
    SyncFromTransforms();
    world.stepSimulation(seconds, 0, seconds);
    for (Binding* binding : wakingStatics) {
        binding->waking = false;
        binding->object->setActivationState(ISLAND_SLEEPING);
    }
    wakingStatics.clear();
    WriteBack();
    contacts.CollectBegins(dispatcher);
    contacts.Dispatch();
}

} // namespace Engine
