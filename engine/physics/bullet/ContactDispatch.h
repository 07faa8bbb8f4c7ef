#pragma once
// ContactDispatch: turns what Bullet found touching after a step into the contact-begin and trigger-enter
// callbacks of the components (the rules are PhysicsWorld's: one begin per new touching pair, in order of
// the colliders' instance ids, both sides told). Private to engine/physics, like BulletWorld.h.
//
// The world calls CollectBegins after the step has written the poses back, then Dispatch. Collecting only
// reads Bullet's manifolds (and wakes a sleeping body that something new touches); every callback runs in
// Dispatch, through one send path that checks before each component that both sides still exist, so a
// callback that destroys either side at once (DestroyImmediate) ends that pair's reports there, whether it
// is a collision or a trigger.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

#include <cstddef>
#include <vector>

class btCollisionDispatcher;
class btPersistentManifold;

namespace Engine {

class ContactDispatch {
public:
    /// Finds the pairs of colliders touching now that were not touching after the previous call, and keeps
    /// them, in order of ids, for Dispatch.
    void CollectBegins(btCollisionDispatcher& dispatcher);
    /// Sends the kept begins and forgets them. Callbacks may destroy, create, enable and disable objects.
    void Dispatch();
    /// Drops the pairs of a collider that left the world: when it comes back, touching is a new begin.
    void Forget(int colliderId);
    /// Keeps room for the touching pairs of `colliders` colliders (a few each), so that the lists grow when
    /// colliders are added, not in a later frame in which more of them happen to touch. May be called from a
    /// callback during Dispatch (a collider made there): the kept begins then grow once all are sent.
    void Reserve(std::size_t colliders);

private:
    struct Pair {
        int low = 0, high = 0; // collider instance ids
        const btPersistentManifold* manifold = nullptr;
        bool lowIsBody0 = true;
    };
    struct Begin {
        Ref<Collider> low, high;
        Vector3 point{0.0f};
        Vector3 normalTowardLow{0.0f};
    };

    std::vector<Pair> previousPairs, currentPairs; // sorted by (low, high)
    std::vector<Begin> begins;
    std::size_t beginsWanted = 0; // the room Reserve asked for while Dispatch was sending
    bool dispatching = false;
};

} // namespace Engine
