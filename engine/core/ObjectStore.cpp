/*
 * Owns game objects through unique pointers, so references handed out survive growth of the list.
 * Created objects and cloned ones both enter through Adopt. A Template builds its root and
 * children with CreateGameObject.
 */
#include "engine/core/ObjectStore.h"

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace Engine {

ObjectStore::~ObjectStore() {
    // All are marked before any is freed, so a destructor reading a Ref to another object here
    // finds it empty, not dangling.
    for (auto& object : objects)
        MarkDestroyed(*object);
    // Children before parents would be tidier, but Transform's destructor unlinks either way.
    objects.clear();
}

GameObject& ObjectStore::CreateGameObject(std::string name, Transform* parent) {
    GameObject& object = Adopt(std::make_unique<GameObject>(*this, std::move(name)));
    if (parent)
        object.GetTransform().SetParent(parent, false);
    return object;
}

GameObject& ObjectStore::Adopt(std::unique_ptr<GameObject> object) {
    objects.push_back(std::move(object));
    return *objects.back();
}

GameObject& ObjectStore::AdoptCopy(std::unique_ptr<GameObject> object, CloneKey) {
    return Adopt(std::move(object));
}

void ObjectStore::MarkDestroyed(GameObject& object) {
    // Components and the transform have their own life tokens; marking the object alone would
    // leave Refs to them reading live.
    for (auto& component : object.components)
        component->MarkDestroyed();
    object.transform.MarkDestroyed();
    object.Object::MarkDestroyed();
}

Template::Template(std::string name) : root(&CreateGameObject(std::move(name))) {}

GameObject& Template::CreateChild(GameObject& parent, std::string name) {
    ENGINE_ASSERT(&parent.Store() == this, "a template's child goes under an object of the same template");
    return CreateGameObject(std::move(name), &parent.GetTransform());
}

void Template::Validate() {
    // OnValidate must not add objects to this template, as growing the list would invalidate the
    // loop.
    for (auto& object : objects)
        for (auto& component : object->Components())
            component->OnValidate();
}

} // namespace Engine
