#pragma once
// ObjectCloner: the copy behind Scene::Instantiate. It copies an object and its subtree (a template's or
// the live scene's) into a store: names (the root's gains "(Clone)"), tags, layers, active flags, local
// poses, the hierarchy and every component (through Component::Clone). Refs copied with the components
// that pointed into the original are re-pointed at their counterparts in the copy; Refs to anything else
// are kept. The copies have run no life cycle step: placing the root and waking the copies is the
// caller's.

#include "engine/core/GameObject.h"

#include <vector>

namespace Engine {

class ObjectStore;

class ObjectCloner {
public:
    /// Copies `original` and its subtree into `store`, the copy's root under `parent` (nullptr: a root)
    /// keeping the original's local pose. Returns the copies, root first, in the order of a depth-first
    /// walk of the original.
    static std::vector<GameObject*> Copy(const GameObject& original, ObjectStore& store, Transform* parent);
};

} // namespace Engine
