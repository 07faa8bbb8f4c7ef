#pragma once
// ObjectStore: owns GameObjects. The Scene is the live store; a Template is a store kept outside the scene
// whose objects are prototypes for Instantiate and never run.

#include "engine/core/CloneKey.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Transform;
class Scene;

class ObjectStore {
public:
    ObjectStore() = default;
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;
    virtual ~ObjectStore();

    /// Creates an object (under `parent` when given, keeping local identity pose).
    virtual GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    /// The live scene for a Scene, nullptr for a template.
    virtual Scene* AsScene() { return nullptr; }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }
    /// For ObjectCloner: takes a copy made for this store.
    GameObject& AdoptCopy(std::unique_ptr<GameObject> object, CloneKey);

protected:
    GameObject& Adopt(std::unique_ptr<GameObject> object);
    /// Marks an object and its parts destroyed, so every Ref to them reads empty.
    static void MarkDestroyed(GameObject& object);
    std::vector<std::unique_ptr<GameObject>> objects;
};

} // namespace Engine
