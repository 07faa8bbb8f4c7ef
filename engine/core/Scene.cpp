/*
 * Moves objects and their components through waking, disabling and ending. Creation, activation
 * changes and added components all lead to WakeComponent, whose per-component flags keep a
 * repeated wake from running a callback twice. Ending runs the other way: Destroy only queues,
 * DestroyImmediate and the destructor go through EndObject, and FlushDestroyed frees the memory.
 * Until that flush an ended object stays in the store, which keeps raw pointers held by loops, the
 * start queue and the update list valid while callbacks run.
 */
#include "engine/core/Scene.h"

#include "engine/core/ObjectCloner.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace Engine {

namespace {
// Not owned; the destructor resets it when the current scene goes away.
Scene* currentScene = nullptr;
}

Scene* Scene::Current() {
    return currentScene;
}
void Scene::SetCurrent(Scene* scene) {
    currentScene = scene;
}

Scene::Scene(std::string sceneName, int index)
    : name(std::move(sceneName)), buildIndex(index), physics(std::make_unique<PhysicsWorld>()) {}

Scene::~Scene() {
    // Everything ends with the scene: OnDisable and OnDestroy for every live object, then the memory.
    tearingDown = true;
    tasks.StopAll();
    for (auto& object : objects)
        if (object->IsAlive())
            EndObject(*object);
    // Both lists hold raw pointers to components owned by the objects, so they empty first.
    // Physics goes last, so it still exists while components are destructed.
    updaters.clear();
    startQueue.clear();
    objects.clear();
    physics.reset();
    if (currentScene == this)
        currentScene = nullptr;
}

GameObject& Scene::CreateGameObject(std::string objectName, Transform* parent) {
    GameObject& object = ObjectStore::CreateGameObject(std::move(objectName), parent);
    object.RefreshActiveInHierarchy();
    return object;
}

void Scene::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const {
    // Parent before children, so the root is first in the list.
    out.push_back(&root);
    Transform& t = root.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i)
        CollectSubtree(t.GetChild(i).GetGameObject(), out);
}

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
    const Transform& t = original.GetTransform();
    // Made as a root, so the local pose passed as a world pose is kept as is. In a live scene
    // Awake and OnEnable run here, before the parent is set.
    GameObject& copy = Instantiate(original, t.LocalPosition(), t.LocalRotation(), nullptr);
    if (parent) {
        copy.GetTransform().SetParent(parent, false);
        copy.GetTransform().SetLocalPosition(t.LocalPosition());
        copy.GetTransform().SetLocalRotation(t.LocalRotation());
    }
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    const std::vector<GameObject*> copies = ObjectCloner::Copy(original, *this, parent);
    GameObject& root = *copies.front();
    Transform& rt = root.GetTransform();
    // The pose and the active state are settled before waking, so Awake already sees them.
    rt.SetPosition(position);
    rt.SetRotation(rotation);
    root.RefreshActiveInHierarchy();
    // Before Activate, copies stay asleep and its walk wakes them. Wake itself skips copied
    // children that are inactive.
    if (activated && root.ActiveInHierarchy())
        for (GameObject* copy : copies)
            Wake(*copy);
    return root;
}

void Scene::Activate() {
    if (activated)
        return;
    // Set before the callbacks, so that whatever they add or instantiate wakes at once. The later
    // walk may meet it again, without effect.
    activated = true;
    // Every OnValidate comes before the first Awake of the walk below. Index loops, because
    // callbacks may append objects or components.
    for (std::size_t i = 0; i < objects.size(); ++i)
        for (std::size_t c = 0; c < objects[i]->components.size(); ++c)
            objects[i]->components[c]->OnValidate();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        GameObject& object = *objects[i];
        object.RefreshActiveInHierarchy();
    }
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i]->IsAlive() && objects[i]->ActiveInHierarchy())
            Wake(*objects[i]);
}

void Scene::Wake(GameObject& object) {
    // Index loop: Awake may add components to this object.
    for (std::size_t c = 0; c < object.components.size(); ++c) {
        // Checked before each component, since the previous one's Awake may have switched the
        // object off or ended it.
        if (!object.IsAlive() || !object.ActiveInHierarchy())
            return;
        WakeComponent(*object.components[c]);
    }
}

void Scene::WakeComponent(Component& component) {
    if (component.destroyed)
        return;
    // Awake runs once, even on a disabled component; the flag is set first so that a nested wake
    // cannot repeat it.
    if (!component.awoken) {
        component.awoken = true;
        component.Awake();
    }
    // Tested after Awake, which may have disabled the component or its object. enableCalled pairs
    // each OnEnable with one OnDisable.
    if (component.enabled && !component.enableCalled && component.gameObject->ActiveInHierarchy() &&
        component.gameObject->IsAlive()) {
        component.enableCalled = true;
        if (!component.started)
            QueueStart(component);
        component.OnEnable();
    }
}

void Scene::OnComponentAdded(Component& component) {
    if (activated && component.gameObject->ActiveInHierarchy())
        WakeComponent(component);
}

void Scene::Disable(Component& component) {
    if (component.enableCalled) {
        component.enableCalled = false;
        component.OnDisable();
        component.enabledSubscriptions.Clear();
    }
}

void Scene::OnActivationChanged(GameObject& object) {
    // A root counts as having an active parent.
    const Transform* parent = object.GetTransform().Parent();
    ApplyActivation(object, !parent || parent->GetGameObject().ActiveInHierarchy());
}

void Scene::ApplyActivation(GameObject& object, bool parentActive) {
    // Only a change of the combined state calls back. When a parent goes off, a child with
    // activeSelf true goes from true to false and is disabled; one already off stays false and is
    // left alone.
    const bool was = object.activeInHierarchy;
    const bool now = object.activeSelf && parentActive;
    object.activeInHierarchy = now;
    if (activated && object.IsAlive() && was != now) {
        if (now) {
            Wake(object);
        } else {
            for (std::size_t c = 0; c < object.components.size(); ++c) {
                // Switching the object off ends its tasks; Disable alone leaves them running.
                tasks.StopOwnedBy(object.components[c].get());
                Disable(*object.components[c]);
            }
        }
    }
    Transform& t = object.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i)
        ApplyActivation(t.GetChild(i).GetGameObject(), now);
}

void Scene::Destroy(GameObject& object) {
    if (!object.IsAlive() || object.destroyPending)
        return;
    // The flag keeps a second Destroy from queuing the object twice. Children are not queued;
    // DestroyImmediate gathers them.
    object.destroyPending = true;
    pendingDestroy.push_back(&object);
}

void Scene::DestroyImmediate(GameObject& object) {
    if (!object.IsAlive())
        return;
    // Gathered before any callback runs, so an OnDestroy that rearranges the hierarchy cannot
    // change what ends.
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    object.GetTransform().DetachFromParent();
    for (GameObject* part : subtree)
        EndObject(*part);
}

void Scene::EndObject(GameObject& object) {
    if (!object.IsAlive())
        return;
    // A pass of its own: every component gets its OnDisable before the first OnDestroy.
    for (auto& component : object.components) {
        tasks.StopOwnedBy(component.get());
        if (!tearingDown || component->enableCalled)
            Disable(*component);
    }
    for (auto& component : object.components) {
        // A component that never woke gets no OnDestroy. The flag is set before the call, so
        // ending the object again from inside it does not repeat it.
        if (component->awoken && !component->destroyed) {
            component->destroyed = true;
            component->OnDestroy();
        }
        component->destroyed = true;
        updatable -= component->updates; // its entry, if any, leaves at the end of the frame
        component->updates = false;
        component->enabledSubscriptions.Clear();
        component->lifeSubscriptions.Clear();
        tasks.StopOwnedBy(component.get()); // OnDestroy may have started one
    }
    MarkDestroyed(object);
    objectsEnded = true;
}

void Scene::FlushDestroyed() {
    // Destroying may queue more (OnDestroy destroys something): loop until settled.
    while (!pendingDestroy.empty()) {
        std::vector<GameObject*> batch;
        // Swapped out so that Destroy calls made meanwhile fill a fresh queue. With a parent and
        // its child both queued, ending the parent ends the child, and the child's entry is then
        // skipped.
        batch.swap(pendingDestroy);
        for (GameObject* object : batch)
            if (object->IsAlive())
                DestroyImmediate(*object);
    }
    // Release the memory of everything that ended this frame.
    if (objectsEnded) {
        objectsEnded = false;
        // Unlink from live parents and children first, so no transform points at freed memory.
        for (auto& object : objects)
            if (!object->IsAlive())
                object->GetTransform().Unlink();
        // Reads the component's object, so both lists are purged before the objects are freed.
        const auto ended = [](const Component* c) { return !c->gameObject->IsAlive(); };
        std::erase_if(updaters, ended);
        std::erase_if(startQueue, ended);
        std::erase_if(objects, [](const auto& o) { return !o->IsAlive(); });
    }
}

// Returns the first match in store order, or nullptr; inactive objects are not found.
GameObject* Scene::Find(std::string_view objectName) const {
    for (const auto& object : objects)
        if (object->IsAlive() && object->ActiveInHierarchy() && object->Name() == objectName)
            return object.get();
    return nullptr;
}

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    // Needs a current scene to be set.
    return Scene::Current()->Instantiate(original, position, rotation, parent);
}

void Destroy(GameObject& object) {
    // Uses the object's own scene, which need not be the current one; without a scene nothing
    // happens.
    if (Scene* scene = object.GetScene())
        scene->Destroy(object);
}

void DestroyImmediate(GameObject& object) {
    if (Scene* scene = object.GetScene())
        scene->DestroyImmediate(object);
}

} // namespace Engine
