#include "engine/physics/bullet/ContactDispatch.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/bullet/BulletWorld.h"

#include <algorithm>

namespace Engine {

void ContactDispatch::CollectBegins(btCollisionDispatcher& dispatcher) {
    currentPairs.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0)
            continue;
        const Collider::Binding* a = BindingOf(manifold->getBody0());
        const Collider::Binding* b = BindingOf(manifold->getBody1());
        if (!a || !b || !a->collider || !b->collider)
            continue;
        const int idA = a->collider->GetInstanceID();
        const int idB = b->collider->GetInstanceID();
        currentPairs.push_back(idA < idB ? Pair{idA, idB, manifold, true} : Pair{idB, idA, manifold, false});
    }
    const auto byIds = [](const Pair& x, const Pair& y) {
        return x.low != y.low ? x.low < y.low : x.high < y.high;
    };
    const auto sameIds = [](const Pair& x, const Pair& y) { return x.low == y.low && x.high == y.high; };
    std::sort(currentPairs.begin(), currentPairs.end(), byIds);
    currentPairs.erase(std::unique(currentPairs.begin(), currentPairs.end(), sameIds), currentPairs.end());

    // Pairs touching now that were not touching after the previous step.
    auto old = previousPairs.begin();
    for (const Pair& pair : currentPairs) {
        while (old != previousPairs.end() && byIds(*old, pair))
            ++old;
        if (old != previousPairs.end() && sameIds(*old, pair))
            continue;
        const btManifoldPoint& point = pair.manifold->getContactPoint(0);
        const btVector3 normal = pair.lowIsBody0 ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        Collider::Binding* low =
            BindingOf(pair.lowIsBody0 ? pair.manifold->getBody0() : pair.manifold->getBody1());
        Collider::Binding* high =
            BindingOf(pair.lowIsBody0 ? pair.manifold->getBody1() : pair.manifold->getBody0());
        // Something new touches a sleeping body (a wall or a trigger placed onto it): it wakes.
        for (Collider::Binding* side : {low, high})
            if (side->IsDynamic() && !side->body->isActive())
                side->body->activate(true);
        begins.push_back(Begin{Ref<Collider>(low->collider), Ref<Collider>(high->collider),
                               FromBullet(point.getPositionWorldOnB()), FromBullet(normal)});
    }
    previousPairs.swap(currentPairs);
}

void ContactDispatch::Reserve(std::size_t colliders) {
    // Balls on a board touch at most six others of their size and a wall; a grown ball touches more small
    // ones, but the pairs of all of them together stay below this.
    const std::size_t pairs = colliders * 4;
    // Grown by doubling, as push_back would: colliders come one at a time.
    const auto grow = [pairs](auto& list) {
        if (list.capacity() < pairs)
            list.reserve(std::max(pairs, list.capacity() * 2));
    };
    grow(previousPairs);
    grow(currentPairs);
    // A callback that creates a collider must not move the begins being sent: they grow after the last.
    beginsWanted = std::max(beginsWanted, pairs);
    if (!dispatching)
        grow(begins);
}

void ContactDispatch::Forget(int colliderId) {
    std::erase_if(previousPairs,
                  [colliderId](const Pair& p) { return p.low == colliderId || p.high == colliderId; });
}

namespace {

/// The one way a callback reaches a side of a pair: to every live component of `self`'s object in order,
/// each time after checking that both sides still exist (an earlier callback may have destroyed either at
/// once, and the object's memory with it). Returns whether the pair is still whole afterwards.
template <class Call> bool Send(const Ref<Collider>& self, const Ref<Collider>& other, const Call& call) {
    for (std::size_t i = 0;; ++i) {
        if (!self || !other)
            return false;
        const auto& components = self->GetGameObject().Components();
        if (i >= components.size())
            return true;
        Component& component = *components[i];
        if (component.IsAlive())
            call(component, *other);
    }
}

Collision Describe(Collider& other, const Vector3& point, const Vector3& normal) {
    Collision collision;
    collision.gameObject = &other.GetGameObject();
    collision.collider = &other;
    collision.rigidbody = other.AttachedRigidbody();
    collision.point = point;
    collision.normal = normal;
    return collision;
}

} // namespace

void ContactDispatch::Dispatch() {
    dispatching = true;
    for (const Begin& begin : begins) {
        if (!begin.low || !begin.high)
            continue;
        const bool trigger = begin.low->IsTrigger() || begin.high->IsTrigger();
        const auto callback = [&](const Ref<Collider>& self, const Ref<Collider>& other,
                                  const Vector3& normal) {
            if (trigger)
                return Send(self, other, [](Component& component, Collider& touched) {
                    component.OnTriggerEnter(touched);
                });
            const Collision collision = Describe(*other, begin.point, normal);
            return Send(self, other, [&collision](Component& component, Collider&) {
                component.OnCollisionEnter(collision);
            });
        };
        if (callback(begin.low, begin.high, begin.normalTowardLow))
            callback(begin.high, begin.low, -begin.normalTowardLow);
    }
    dispatching = false;
    begins.clear();
    if (begins.capacity() < beginsWanted)
        begins.reserve(std::max(beginsWanted, begins.capacity() * 2));
}

} // namespace Engine
