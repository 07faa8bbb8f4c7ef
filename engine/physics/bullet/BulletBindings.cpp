// The bindings: Bullet objects made, changed and removed as components come, change and go.

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/bullet/BulletWorld.h"

#include <algorithm>

namespace Engine {

namespace {
// Below these speeds (units/s, rad/s) for two seconds a body falls asleep. Bullet's own defaults (0.8, 1.0)
// would freeze a slowly rolling ball.
constexpr float linearSleepSpeed = 0.1f;
constexpr float angularSleepSpeed = 0.2f;
// Upper limit for a box margin; MakeShape goes below it for thin boxes.
constexpr float defaultBoxMargin = 0.04f;

// Bakes the object's scale into the shape's own dimensions. Absolute values are used, so a
// mirrored object keeps a positive size. A sphere takes its radius from size.x and follows the
// largest axis: radius 0.5 under scale (1, -3, 2) gives 1.5. Any other shape type becomes a box,
// with size read as full edge lengths.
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
    // Half extents of (1, 0.05, 1) give min(0.04, 0.025) = 0.025, so the margin never takes more
    // than half of the thinnest half extent.
    box->setMargin(std::min(defaultBoxMargin, thinnest * 0.5f));
    return box;
}

// Without a collider the shape is a btEmptyShape, which cannot compute an inertia, so a
// stand-alone formula is used: 2/5 * mass * radius squared, which is 0.2 for a mass of 2. Leaving
// it at zero would make Bullet treat the body as unable to rotate.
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

// Brings the object's bindings in line with its enabled components. With a simulated Rigidbody
// there is one binding, shared with the first simulated collider; without one, each simulated
// collider gets its own static binding. Stale bindings are destroyed before new ones are made, and
// a binding that still fits is kept, so a repeated call changes nothing.
void PhysicsWorld::Impl::Refresh(GameObject& object) {
    Rigidbody* rigidbody = nullptr;
    Collider* first = nullptr;
    for (const auto& component : object.Components()) {
        if (auto* r = ComponentCast<Rigidbody>(component.get())) {
            // The first simulated Rigidbody wins; any other one loses its binding.
            if (r->simulated && !rigidbody)
                rigidbody = r;
            else if (r->binding)
                Destroy(*r->binding);
        }
    }
    for (const auto& component : object.Components()) {
        auto* c = ComponentCast<Collider>(component.get());
        if (!c)
            continue;
        // Evaluated before `first` is assigned, so the first simulated collider itself passes.
        // With a body and enabled colliders A and B, A is wanted and B is not; if A is switched
        // off, B takes its place.
        const bool wanted = c->simulated && (!rigidbody || !first);
        if (c->simulated && !first)
            first = c;
        // A binding made for another Rigidbody, or for none, cannot be converted: its Bullet
        // object is of the wrong kind and has to be built anew.
        if (c->binding && (!wanted || c->binding->rigidbody != rigidbody))
            Destroy(*c->binding);
    }
    if (rigidbody) {
        // Catches a body that was bound without a collider, or to a different one. Destroy saves
        // its velocities in the Rigidbody and Create reads them back, so the swap does not stop
        // it.
        if (rigidbody->binding && rigidbody->binding->collider != first)
            Destroy(*rigidbody->binding);
        if (!rigidbody->binding)
            Create(object, first, rigidbody);
        return;
    }
    for (const auto& component : object.Components())
        if (auto* c = ComponentCast<Collider>(component.get()); c && c->simulated && !c->binding)
            Create(object, c, nullptr);
}

// Builds the Bullet object for one collider, one body, or both. Refresh passes a null collider
// only together with a Rigidbody. The object is fully configured before AddToWorld, because Bullet
// sorts it by its flags at that moment.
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
    const std::uint32_t version = binding.transform->Version();
    if (collider)
        binding.shape = MakeShape(*collider, binding.scale);
    else
        binding.shape = std::make_unique<btEmptyShape>();

    if (rigidbody) {
        // Starts with zero mass; ApplyBodySettings below sets the real mass and inertia.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, binding.shape.get());
        auto body = std::make_unique<btRigidBody>(info);
        binding.body = body.get();
        binding.object = std::move(body);
    } else {
        binding.object = std::make_unique<btCollisionObject>();
        binding.object->setCollisionShape(binding.shape.get());
        binding.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    // The way back from a Bullet object to its binding. The address stays valid while `bindings`
    // grows or reorders, since the vector holds owning pointers and not the bindings themselves.
    binding.object->setUserPointer(&binding);
    UpdateFilter(binding);
    const btTransform pose = PoseOf(binding);
    binding.object->setWorldTransform(pose);
    // Equal current and previous poses mean that the first step sees no movement, so a new
    // kinematic body does not get a velocity from its placement.
    binding.object->setInterpolationWorldTransform(pose);
    ApplyMaterial(binding);
    if (rigidbody) {
        binding.body->setSleepingThresholds(linearSleepSpeed, angularSleepSpeed);
        ApplyBodySettings(binding);
        if (!rigidbody->isKinematic) {
            // The factors remove motion on frozen axes: (3, 2, 0) with factor (1, 0, 1) starts as
            // (3, 0, 0).
            binding.body->setLinearVelocity(ToBullet(rigidbody->velocity * rigidbody->linearFactor));
            binding.body->setAngularVelocity(ToBullet(rigidbody->angularVelocity * rigidbody->angularFactor));
        }
    }

    binding.index = bindings.size();
    bindings.push_back(std::move(made));
    // `steps` runs parallel to `bindings`: the entry at binding.index belongs to that binding.
    // Both vectors must grow, shrink and swap together.
    steps.push_back(StepEntry{binding.transform, version, false, binding.offset == Vector3(0.0f),
                              binding.body, &binding});
    contacts.Reserve(bindings.size());
    // Comes before AddToWorld, which reads `waking` to choose the activation state of a static
    // object.
    if (!rigidbody)
        WakeStatic(binding);
    if (collider)
        collider->binding = &binding;
    if (rigidbody)
        rigidbody->binding = &binding;
    AddToWorld(binding);
    return binding;
}

// Undoes Create and frees the binding, so the reference is dead once this returns. All pointers to
// it, from the components, the world and the list of waking statics, are cleared first.
void PhysicsWorld::Impl::Destroy(Binding& binding) {
    // A kinematic body is skipped, so the velocities already stored in its Rigidbody stay as they
    // are.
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
    // The list holds raw pointers and would otherwise keep one to a freed binding.
    if (binding.waking)
        std::erase(wakingStatics, &binding);
    const std::size_t index = binding.index;
    // Constant-time removal: the last entry takes the freed place. Removing index 1 of 4 moves
    // entry 3 to 1 and sets its index to 1. Order is not kept, so an index must not be remembered
    // outside the binding.
    if (index + 1 != bindings.size()) {
        std::swap(bindings[index], bindings.back());
        std::swap(steps[index], steps.back());
        bindings[index]->index = index;
    }
    bindings.pop_back();
    steps.pop_back();
}

namespace {
bool CollidesWithNoLayer(int layer) {
    for (int other = 0; other < Physics::LayerCount; ++other)
        if (Physics::LayersCollide(layer, other))
            return false;
    return true;
}
} // namespace

// Follows the choice recorded by the last AddToWorld, not the current layer settings.
btCollisionWorld& PhysicsWorld::Impl::OwnerWorld(const Binding& binding) {
    return binding.queryOnly ? queryWorld : world;
}

void PhysicsWorld::Impl::AddToWorld(Binding& binding) {
    // A static object whose layer collides with nothing goes to the query world, where rays can
    // still find it without it forming pairs in the simulation. A body always goes to the
    // simulated world.
    binding.queryOnly = !binding.body && CollidesWithNoLayer(binding.layer);
    if (binding.queryOnly) {
        queryWorld.addCollisionObject(binding.object.get());
    } else if (binding.body) {
        world.addRigidBody(binding.body);
        // Adding a body can assign it the world's gravity, so zero is set again afterwards.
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
    // The flag keeps each binding in the list at most once.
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

// Removal has to come first: it relies on `queryOnly` as it was at the last add, and AddToWorld
// may change it for the new layer.
void PhysicsWorld::Impl::Readd(Binding& binding) {
    RemoveFromWorld(binding);
    binding.layer = binding.gameObject->Layer();
    AddToWorld(binding);
    if (binding.body)
        binding.body->activate(true);
}

// Needs a binding with a body; static bindings have no settings to apply.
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
    // Only the response bit is touched, so the static or kinematic flag set elsewhere survives.
    int flags = object.getCollisionFlags();
    if (binding.collider->isTrigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    else
        flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    UpdateFilter(binding);
}

// Writes all Rigidbody settings to the Bullet body. Call it while the body is outside the world,
// as Create and Reconfigure do, because the kinematic flag and the mass decide how Bullet sorts
// it.
void PhysicsWorld::Impl::ApplyBodySettings(Binding& binding) {
    btRigidBody& body = *binding.body;
    const Rigidbody& settings = *binding.rigidbody;
    int flags = body.getCollisionFlags();
    if (settings.isKinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet treats zero mass as infinite, so contacts and forces cannot move the body.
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
        // Restarts the count of quiet time, so a changed body does not fall asleep on time
        // gathered under the old settings.
        body.setDeactivationTime(0.0f);
        if (body.getCcdMotionThreshold() == 0.0f && binding.collider &&
            binding.collider->ShapeType() == ColliderShape::Sphere) {
            // Fast shots must not pass through thin walls.
            const float radius = static_cast<const btSphereShape&>(*binding.shape).getRadius();
            // A ball that moves farther than its radius in one step is swept along its path. With
            // radius 0.5, a step of more than 0.5 units sweeps a ball of radius 0.45. UpdateShape
            // renews both values when the size changes.
            body.setCcdMotionThreshold(radius);
            body.setCcdSweptSphereRadius(radius * 0.9f);
        }
    }
    body.setLinearFactor(ToBullet(settings.linearFactor));
    body.setAngularFactor(ToBullet(settings.angularFactor));
    body.setDamping(DampingForDrag(settings.drag, dampingStep),
                    DampingForDrag(settings.angularDrag, dampingStep));
    // Must follow setMassProps, because Bullet stores gravity as a force, multiplied by the
    // current mass.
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
    // The offset is already scaled but still in the object's axes, so it is rotated here. A centre
    // of (1, 0, 0) under scale 2 is an offset of (2, 0, 0); turned 90 degrees about Y it lies at
    // (0, 0, -2) from the position.
    const Vector3 origin = binding.transform->Position() + rotation * binding.offset;
    return btTransform(ToBullet(rotation), ToBullet(origin));
}

void PhysicsWorld::Impl::UpdateShape(Binding& binding, const Vector3& scale) {
    binding.scale = scale;
    steps[binding.index].shapeDirty = false;
    if (!binding.collider)
        return;
    SetOffset(binding, binding.collider->Center() * scale);
    // A growing ball resizes every step: spheres change in place, other shapes are rebuilt.
    const bool sphere = binding.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    if (sphere) {
        const Vector3 absScale = glm::abs(scale);
        static_cast<btSphereShape&>(*binding.shape)
            .setUnscaledRadius(binding.collider->ShapeSize().x *
                               std::max({absScale.x, absScale.y, absScale.z}));
    } else {
        auto shape = MakeShape(*binding.collider, scale);
        // The object gets the new shape before the assignment below frees the old one, so it never
        // points at a deleted shape.
        binding.object->setCollisionShape(shape.get());
        binding.shape = std::move(shape);
    }
    // Inertia depends on size: at equal mass, a sphere of twice the radius resists rotation four
    // times as much.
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

// Carries the transform's pose and scale into Bullet. The shape is refreshed before PoseOf runs,
// because the pose uses the offset that UpdateShape or SetOffset has just written.
void PhysicsWorld::Impl::SyncBinding(Binding& binding, bool teleport) {
    StepEntry& entry = steps[binding.index];
    const std::uint32_t version = entry.transform->Version();
    const Vector3 scale = binding.transform->LossyScale();
    if (entry.shapeDirty || scale != binding.scale)
        UpdateShape(binding, scale);
    else if (binding.collider)
        SetOffset(binding, binding.collider->Center() * scale);
    const btTransform pose = PoseOf(binding);
    binding.object->setWorldTransform(pose);
    // Bullet gives a kinematic body the velocity from its last pose to this one, so it pushes what it meets.
    if (teleport || !binding.body || binding.IsDynamic())
        binding.object->setInterpolationWorldTransform(pose);
    if (binding.body)
        binding.body->activate(true);
    else
        WakeStatic(binding);
    // Refreshes the bounds at once, so a query made before the next step finds the object at its
    // new place.
    OwnerWorld(binding).updateSingleAabb(binding.object.get());
    entry.syncedVersion = version;
}

} // namespace Engine
