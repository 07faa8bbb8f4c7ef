#include "engine/physics/bullet/BulletWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/PortableMath.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Engine {

void UsePortableLibm(); // PortableLibm.cpp

namespace {
// Below these speeds (units/s, rad/s) for two seconds a body falls asleep. Bullet's own defaults (0.8, 1.0)
// would freeze a slowly rolling ball.
constexpr float linearSleepSpeed = 0.1f;
constexpr float angularSleepSpeed = 0.2f;
constexpr float defaultBoxMargin = 0.04f;
constexpr float longestRay = 1.0e6f;

std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider, const Vector3& scale) {
    const Vector3 size = collider.ShapeSize();
    const Vector3 absScale = glm::abs(scale);
    if (collider.ShapeType() == ColliderShape::Sphere) {
        const float largest = std::max({absScale.x, absScale.y, absScale.z});
        return std::make_unique<btSphereShape>(size.x * largest);
    }
    const Vector3 half = size * absScale * 0.5f;
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // The margin lies inside the box; keep it smaller than thin boxes.
    const float thinnest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(defaultBoxMargin, thinnest * 0.5f));
    return box;
}

btVector3 InertiaOf(const Collider::Binding& binding, float mass) {
    btVector3 inertia(0, 0, 0);
    if (binding.collider) {
        binding.shape->calculateLocalInertia(mass, inertia);
    } else {
        // No shape: a solid sphere of radius 0.5.
        const float i = 0.4f * mass * 0.25f;
        inertia.setValue(i, i, i);
    }
    return inertia;
}
} // namespace

float DampingForDrag(float drag, float step) {
    if (drag <= 0.0f || step <= 0.0f)
        return 0.0f;
    const double perStep = 1.0 / (1.0 + static_cast<double>(drag) * step);
    return static_cast<float>(std::clamp(1.0 - Math::Pow(perStep, 1.0 / step), 0.0, 1.0));
}

PhysicsWorld::Impl* WorldOf(const Component& component) {
    Scene* scene = component.GetGameObject().GetScene();
    return scene ? &scene->Physics().Internals() : nullptr;
}

PhysicsWorld::Impl::Impl() {
    UsePortableLibm();
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(this);
    // Sleeping and static objects keep their boxes; moved ones are updated where they move.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    layerMatrixVersion = Physics::LayerMatrixVersion();
}

PhysicsWorld::Impl::~Impl() {
    // The scene ends its objects before its world, so every binding is normally gone by now; whatever is
    // left belongs to components that may already be freed and is not traced back to them.
    for (auto& binding : bindings)
        RemoveFromWorld(*binding);
    bindings.clear();
}

std::uint64_t PhysicsWorld::Impl::StateHash() const {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    const auto mix = [&hash](float value) {
        std::uint32_t bits = 0; // std::bit_cast is missing from the WebAssembly build's library
        std::memcpy(&bits, &value, sizeof bits);
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (bits >> shift) & 0xffu;
            hash *= 0x100000001b3ULL;
        }
    };
    for (const auto& binding : bindings) {
        if (!binding->body)
            continue;
        const btVector3& position = binding->body->getWorldTransform().getOrigin();
        const btVector3& velocity = binding->body->getLinearVelocity();
        for (const btVector3* v : {&position, &velocity}) {
            mix(v->x());
            mix(v->y());
            mix(v->z());
        }
    }
    return hash;
}

void PhysicsWorld::Impl::SetGravity(const Vector3& value) {
    world.setGravity(ToBullet(value));
    // Bullet passes the new gravity to awake bodies only.
    for (auto& binding : bindings)
        if (binding->IsDynamic() && binding->rigidbody->useGravity)
            binding->body->setGravity(ToBullet(value));
}

bool PhysicsWorld::Impl::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const Binding* a = BindingOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const Binding* b = BindingOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!a || !b || !(a->filter & Collides) || !(b->filter & Collides))
        return false;
    const unsigned either = a->filter | b->filter;
    // Two unmoving or kinematic shapes only meet as a trigger crossed by a kinematic body.
    if (!(either & Moves) && (!(either & HasBody) || !(either & IsTrigger)))
        return false;
    return Physics::LayersCollide(a->layer, b->layer);
}

void PhysicsWorld::Impl::UpdateFilter(Binding& binding) {
    binding.filter = (binding.collider ? Collides : 0u) | (binding.IsDynamic() ? Moves : 0u) |
                     (binding.collider && binding.collider->isTrigger ? IsTrigger : 0u) |
                     (binding.rigidbody ? HasBody : 0u);
}

// ---- bindings --------------------------------------------------------------------------------------------

void PhysicsWorld::Impl::Refresh(GameObject& object) {
    Rigidbody* rigidbody = nullptr;
    Collider* first = nullptr;
    for (const auto& component : object.Components()) {
        if (auto* r = dynamic_cast<Rigidbody*>(component.get())) {
            if (r->simulated && !rigidbody)
                rigidbody = r;
            else if (r->binding)
                Destroy(*r->binding);
        }
    }
    for (const auto& component : object.Components()) {
        auto* c = dynamic_cast<Collider*>(component.get());
        if (!c)
            continue;
        const bool wanted = c->simulated && (!rigidbody || !first);
        if (c->simulated && !first)
            first = c;
        if (c->binding && (!wanted || c->binding->rigidbody != rigidbody))
            Destroy(*c->binding);
    }
    if (rigidbody) {
        if (rigidbody->binding && rigidbody->binding->collider != first)
            Destroy(*rigidbody->binding);
        if (!rigidbody->binding)
            Create(object, first, rigidbody);
        return;
    }
    for (const auto& component : object.Components())
        if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->simulated && !c->binding)
            Create(object, c, nullptr);
}

Collider::Binding& PhysicsWorld::Impl::Create(GameObject& object, Collider* collider, Rigidbody* rigidbody) {
    auto made = std::make_unique<Binding>();
    Binding& binding = *made;
    binding.world = this;
    binding.collider = collider;
    binding.rigidbody = rigidbody;
    binding.gameObject = &object;
    binding.transform = &object.GetTransform();
    binding.scale = binding.transform->LossyScale();
    binding.offset = collider ? collider->Center() * binding.scale : Vector3(0.0f);
    binding.layer = object.Layer();
    binding.transformVersion = binding.transform->Version();
    if (collider)
        binding.shape = MakeShape(*collider, binding.scale);
    else
        binding.shape = std::make_unique<btEmptyShape>();

    if (rigidbody) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, binding.shape.get());
        auto body = std::make_unique<btRigidBody>(info);
        binding.body = body.get();
        binding.object = std::move(body);
    } else {
        binding.object = std::make_unique<btCollisionObject>();
        binding.object->setCollisionShape(binding.shape.get());
        binding.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    binding.object->setUserPointer(&binding);
    UpdateFilter(binding);
    const btTransform pose = PoseOf(binding);
    binding.object->setWorldTransform(pose);
    binding.object->setInterpolationWorldTransform(pose);
    ApplyMaterial(binding);
    if (rigidbody) {
        binding.body->setSleepingThresholds(linearSleepSpeed, angularSleepSpeed);
        ApplyBodySettings(binding);
        if (!rigidbody->isKinematic) {
            binding.body->setLinearVelocity(ToBullet(rigidbody->velocity * rigidbody->linearFactor));
            binding.body->setAngularVelocity(ToBullet(rigidbody->angularVelocity * rigidbody->angularFactor));
        }
    }

    binding.index = bindings.size();
    bindings.push_back(std::move(made));
    contacts.Reserve(bindings.size());
    if (!rigidbody)
        WakeStatic(binding);
    if (collider)
        collider->binding = &binding;
    if (rigidbody)
        rigidbody->binding = &binding;
    AddToWorld(binding);
    return binding;
}

void PhysicsWorld::Impl::Destroy(Binding& binding) {
    if (binding.rigidbody && binding.body && !binding.body->isKinematicObject()) {
        // Keep the motion for when the body comes back (a collider switched off and on again).
        binding.rigidbody->velocity = FromBullet(binding.body->getLinearVelocity());
        binding.rigidbody->angularVelocity = FromBullet(binding.body->getAngularVelocity());
    }
    RemoveFromWorld(binding);
    if (binding.collider) {
        contacts.Forget(binding.collider->GetInstanceID());
        binding.collider->binding = nullptr;
    }
    if (binding.rigidbody)
        binding.rigidbody->binding = nullptr;
    if (binding.waking)
        std::erase(wakingStatics, &binding);
    const std::size_t index = binding.index;
    if (index + 1 != bindings.size()) {
        std::swap(bindings[index], bindings.back());
        bindings[index]->index = index;
    }
    bindings.pop_back();
}

namespace {
bool CollidesWithNoLayer(int layer) {
    for (int other = 0; other < Physics::LayerCount; ++other)
        if (Physics::LayersCollide(layer, other))
            return false;
    return true;
}
} // namespace

btCollisionWorld& PhysicsWorld::Impl::OwnerWorld(const Binding& binding) {
    return binding.queryOnly ? queryWorld : world;
}

void PhysicsWorld::Impl::AddToWorld(Binding& binding) {
    binding.queryOnly = !binding.body && CollidesWithNoLayer(binding.layer);
    if (binding.queryOnly) {
        queryWorld.addCollisionObject(binding.object.get());
    } else if (binding.body) {
        world.addRigidBody(binding.body);
        if (!binding.rigidbody->useGravity)
            binding.body->setGravity(btVector3(0, 0, 0));
    } else {
        world.addCollisionObject(binding.object.get());
        // As Bullet does for static bodies: a static object alone never starts narrow-phase work, except
        // in the step after it was placed, so that it meets sleeping bodies where it lands.
        binding.object->setActivationState(binding.waking ? ACTIVE_TAG : ISLAND_SLEEPING);
    }
}

void PhysicsWorld::Impl::WakeStatic(Binding& binding) {
    if (binding.waking)
        return;
    binding.waking = true;
    wakingStatics.push_back(&binding);
    binding.object->setActivationState(ACTIVE_TAG);
}

void PhysicsWorld::Impl::RemoveFromWorld(Binding& binding) {
    if (binding.queryOnly)
        queryWorld.removeCollisionObject(binding.object.get());
    else if (binding.body)
        world.removeRigidBody(binding.body);
    else
        world.removeCollisionObject(binding.object.get());
}

void PhysicsWorld::Impl::Readd(Binding& binding) {
    RemoveFromWorld(binding);
    binding.layer = binding.gameObject->Layer();
    AddToWorld(binding);
    if (binding.body)
        binding.body->activate(true);
}

void PhysicsWorld::Impl::Reconfigure(Binding& binding) {
    // Bullet sorts bodies into static, kinematic and dynamic when they are added: change them outside.
    RemoveFromWorld(binding);
    ApplyBodySettings(binding);
    AddToWorld(binding);
    binding.body->activate(true);
}

void PhysicsWorld::Impl::ApplyMaterial(Binding& binding) {
    if (!binding.collider)
        return;
    btCollisionObject& object = *binding.object;
    object.setFriction(binding.collider->friction);
    object.setRestitution(binding.collider->bounciness);
    int flags = object.getCollisionFlags();
    if (binding.collider->isTrigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    else
        flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    UpdateFilter(binding);
}

void PhysicsWorld::Impl::ApplyBodySettings(Binding& binding) {
    btRigidBody& body = *binding.body;
    const Rigidbody& settings = *binding.rigidbody;
    int flags = body.getCollisionFlags();
    if (settings.isKinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        // Awake while it moves; WriteBack lets it sleep once a step leaves it still (see there).
        body.forceActivationState(ACTIVE_TAG);
    } else {
        body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(settings.mass, InertiaOf(binding, settings.mass));
        // Released from kinematic (perhaps asleep, still in the barrel): awake, so it meets what it touches.
        if ((flags & btCollisionObject::CF_KINEMATIC_OBJECT) ||
            body.getActivationState() == DISABLE_DEACTIVATION)
            body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
        if (body.getCcdMotionThreshold() == 0.0f && binding.collider &&
            binding.collider->ShapeType() == ColliderShape::Sphere) {
            // Fast shots must not pass through thin walls.
            const float radius = static_cast<const btSphereShape&>(*binding.shape).getRadius();
            body.setCcdMotionThreshold(radius);
            body.setCcdSweptSphereRadius(radius * 0.9f);
        }
    }
    body.setLinearFactor(ToBullet(settings.linearFactor));
    body.setAngularFactor(ToBullet(settings.angularFactor));
    body.setDamping(DampingForDrag(settings.drag, dampingStep),
                    DampingForDrag(settings.angularDrag, dampingStep));
    if (settings.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world.getGravity());
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    body.updateInertiaTensor();
    UpdateFilter(binding);
}

btTransform PhysicsWorld::Impl::PoseOf(const Binding& binding) const {
    const Quaternion rotation = binding.transform->Rotation();
    const Vector3 origin = binding.transform->Position() + rotation * binding.offset;
    return btTransform(ToBullet(rotation), ToBullet(origin));
}

void PhysicsWorld::Impl::UpdateShape(Binding& binding, const Vector3& scale) {
    binding.scale = scale;
    binding.shapeDirty = false;
    if (!binding.collider)
        return;
    binding.offset = binding.collider->Center() * scale;
    // A growing ball resizes every step: spheres change in place, other shapes are rebuilt.
    const bool sphere = binding.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    if (sphere) {
        const Vector3 absScale = glm::abs(scale);
        static_cast<btSphereShape&>(*binding.shape)
            .setUnscaledRadius(binding.collider->ShapeSize().x *
                               std::max({absScale.x, absScale.y, absScale.z}));
    } else {
        auto shape = MakeShape(*binding.collider, scale);
        binding.object->setCollisionShape(shape.get());
        binding.shape = std::move(shape);
    }
    if (binding.IsDynamic()) {
        const float mass = binding.rigidbody->mass;
        binding.body->setMassProps(mass, InertiaOf(binding, mass));
        binding.body->updateInertiaTensor();
        if (binding.collider->ShapeType() == ColliderShape::Sphere) {
            const float radius = static_cast<const btSphereShape&>(*binding.shape).getRadius();
            binding.body->setCcdMotionThreshold(radius);
            binding.body->setCcdSweptSphereRadius(radius * 0.9f);
        }
    }
    // Cached contact algorithms were made for the old shape (sphere algorithms keep nothing of it).
    if (btBroadphaseProxy* proxy = binding.object->getBroadphaseHandle();
        proxy && !sphere && !binding.queryOnly)
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
}

void PhysicsWorld::Impl::SyncBinding(Binding& binding, bool teleport) {
    const std::uint32_t version = binding.transform->Version();
    const Vector3 scale = binding.transform->LossyScale();
    if (binding.shapeDirty || scale != binding.scale)
        UpdateShape(binding, scale);
    else if (binding.collider)
        binding.offset = binding.collider->Center() * scale;
    const btTransform pose = PoseOf(binding);
    binding.object->setWorldTransform(pose);
    // Bullet gives a kinematic body the velocity from its last pose to this one, so it pushes what it meets.
    if (teleport || !binding.body || binding.IsDynamic())
        binding.object->setInterpolationWorldTransform(pose);
    if (binding.body)
        binding.body->activate(true);
    else
        WakeStatic(binding);
    OwnerWorld(binding).updateSingleAabb(binding.object.get());
    binding.transformVersion = version;
}

void PhysicsWorld::Impl::SetDampingStep(float seconds) {
    dampingStep = seconds;
    for (auto& binding : bindings)
        if (binding->body)
            binding->body->setDamping(DampingForDrag(binding->rigidbody->drag, seconds),
                                      DampingForDrag(binding->rigidbody->angularDrag, seconds));
}

// ---- stepping --------------------------------------------------------------------------------------------

void PhysicsWorld::Impl::SyncFromTransforms() {
    if (layerMatrixVersion != Physics::LayerMatrixVersion()) {
        layerMatrixVersion = Physics::LayerMatrixVersion();
        for (auto& binding : bindings)
            Readd(*binding);
    }
    for (auto& pointer : bindings) {
        Binding& binding = *pointer;
        if (binding.transform->Version() != binding.transformVersion || binding.shapeDirty)
            SyncBinding(binding, false);
        if (binding.layer != binding.gameObject->Layer())
            Readd(binding);
    }
}

void PhysicsWorld::Impl::WriteBack() {
    // Balls share a parent (the board's holder): its inverse pose is worked out once, not per ball.
    const Transform* parent = nullptr;
    std::uint32_t parentVersion = 0;
    glm::mat4 worldToParent(1.0f);
    Quaternion parentInverseRotation(1.0f, 0.0f, 0.0f, 0.0f);
    for (auto& pointer : bindings) {
        Binding& binding = *pointer;
        if (!binding.body || !binding.body->isActive())
            continue;
        if (binding.body->isKinematicObject()) {
            // An awake kinematic body costs Bullet a good part of a ball's step even when nothing moves it.
            // A step that left it still (its velocity is what this step's move gave it) puts it to sleep;
            // moving its transform wakes it again before the next step. Moving bodies still meet it.
            if (binding.body->getLinearVelocity().isZero() && binding.body->getAngularVelocity().isZero())
                binding.body->setActivationState(ISLAND_SLEEPING);
            continue;
        }
        const btTransform& pose = binding.body->getWorldTransform();
        const Quaternion rotation = FromBullet(pose.getRotation());
        Vector3 position = FromBullet(pose.getOrigin());
        if (binding.offset != Vector3(0.0f))
            position -= rotation * binding.offset;
        Transform& transform = *binding.transform;
        if (const Transform* p = transform.Parent()) {
            if (p != parent || p->Version() != parentVersion) {
                parent = p;
                parentVersion = p->Version();
                worldToParent = p->WorldToLocalMatrix();
                parentInverseRotation = glm::inverse(p->Rotation());
            }
            transform.SetLocalPositionAndRotation(Vector3(worldToParent * glm::vec4(position, 1.0f)),
                                                  parentInverseRotation * rotation);
        } else {
            transform.SetPositionAndRotation(position, rotation);
        }
        binding.transformVersion = transform.Version();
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

// ---- ray tests -------------------------------------------------------------------------------------------

namespace {
struct MaskedClosestRay final : btCollisionWorld::ClosestRayResultCallback {
    MaskedClosestRay(const btVector3& from, const btVector3& to, unsigned mask)
        : ClosestRayResultCallback(from, to), layerMask(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* binding = BindingOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!binding || !binding->collider || binding->collider->IsTrigger())
            return false;
        const auto layer = static_cast<unsigned>(binding->layer);
        return layer < 32 && ((layerMask >> layer) & 1u);
    }
    unsigned layerMask;
};
} // namespace

bool PhysicsWorld::Impl::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) {
    if (!(maxDistance > 0.0f))
        return false;
    SyncFromTransforms();
    const float length = std::min(maxDistance, longestRay);
    const Vector3 direction =
        glm::length(ray.direction) > 0.0f ? glm::normalize(ray.direction) : ray.direction;
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.origin + direction * length);
    MaskedClosestRay simulated(from, to, static_cast<unsigned>(layerMask));
    world.rayTest(from, to, simulated);
    MaskedClosestRay queryOnly(from, to, static_cast<unsigned>(layerMask));
    queryWorld.rayTest(from, to, queryOnly);
    if (!simulated.hasHit() && !queryOnly.hasHit())
        return false;
    const MaskedClosestRay& result =
        !queryOnly.hasHit() ||
                (simulated.hasHit() && simulated.m_closestHitFraction <= queryOnly.m_closestHitFraction)
            ? simulated
            : queryOnly;
    const Binding* binding = BindingOf(result.m_collisionObject);
    hit.point = FromBullet(result.m_hitPointWorld);
    hit.normal = FromBullet(result.m_hitNormalWorld.normalized());
    hit.distance = result.m_closestHitFraction * length;
    hit.collider = binding->collider;
    return true;
}

namespace {
struct MaskedClosestSweep final : btCollisionWorld::ClosestConvexResultCallback {
    MaskedClosestSweep(const btVector3& from, const btVector3& to, unsigned mask, const Collider* skip)
        : ClosestConvexResultCallback(from, to), layerMask(mask), ignore(skip) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* binding = BindingOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!binding || !binding->collider || binding->collider->IsTrigger() || binding->collider == ignore)
            return false;
        const auto layer = static_cast<unsigned>(binding->layer);
        return layer < 32 && ((layerMask >> layer) & 1u);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // A collider already touched at the start is not in the way of the path.
        if (result.m_hitFraction <= 0.0f)
            return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    unsigned layerMask;
    const Collider* ignore;
};
} // namespace

bool PhysicsWorld::Impl::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask,
                                    RaycastHit& hit, const Collider* ignore) {
    if (!(maxDistance > 0.0f) || !(radius > 0.0f))
        return false;
    SyncFromTransforms();
    const float length = std::min(maxDistance, longestRay);
    const Vector3 direction =
        glm::length(ray.direction) > 0.0f ? glm::normalize(ray.direction) : ray.direction;
    btTransform from;
    from.setIdentity();
    from.setOrigin(ToBullet(ray.origin));
    btTransform to;
    to.setIdentity();
    to.setOrigin(ToBullet(ray.origin + direction * length));
    btSphereShape sphere(radius);
    MaskedClosestSweep result(from.getOrigin(), to.getOrigin(), static_cast<unsigned>(layerMask), ignore);
    world.convexSweepTest(&sphere, from, to, result);
    if (!result.hasHit())
        return false;
    const Binding* binding = BindingOf(result.m_hitCollisionObject);
    hit.point = FromBullet(result.m_hitPointWorld);
    hit.normal = FromBullet(result.m_hitNormalWorld.normalized());
    hit.distance = result.m_closestHitFraction * length;
    hit.collider = binding ? binding->collider : nullptr;
    return true;
}

} // namespace Engine
