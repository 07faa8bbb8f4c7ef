#pragma once
// Scene: the live object store and the per-frame life cycle of everything in it.
//
// Building a scene is two-phase, as an editor scene loads: a builder creates objects and sets their
// authored fields, then Activate() runs OnValidate, Awake and OnEnable for every active object (in creation
// order, component by component); Start follows before each component's first Update.
//
// Destroy() takes effect at the end of the frame: until then the object and its components still exist,
// can be read, and receive physics callbacks already due. DestroyImmediate() ends the object at once (its
// Refs read empty, OnDisable and OnDestroy run); its memory is released at the end of the frame.
//
// Scene.cpp keeps the store and the life cycle of objects, SceneFrame.cpp the frame phases; Instantiate
// copies through ObjectCloner and then wakes the copies.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class PhysicsWorld;

class Scene final : public ObjectStore {
public:
    Scene(std::string name, int buildIndex);
    ~Scene() override;

    /// The scene the application is running (nullptr when none).
    static Scene* Current();
    static void SetCurrent(Scene* scene);

    const std::string& Name() const { return name; }
    int BuildIndex() const { return buildIndex; }
    Scene* AsScene() override { return this; }

    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr) override;
    /// Copies `original` and its children into this scene at a world pose, under `parent` (nullptr = root);
    /// see ObjectCloner for what is copied. The copy runs Awake and OnEnable before this returns when it is
    /// active and the scene is live.
    GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    /// Copies `original` keeping its local pose, under `parent`.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    /// Same, returning the copy's counterpart of a component of the original.
    template <class T>
    T& Instantiate(const T& originalComponent, const Vector3& position, const Quaternion& rotation,
                   Transform* parent = nullptr) {
        const GameObject& source = originalComponent.GetGameObject();
        GameObject& copy = Instantiate(source, position, rotation, parent);
        return static_cast<T&>(
            *copy.Components()[static_cast<std::size_t>(source.IndexOf(originalComponent))]);
    }

    void Destroy(GameObject& object);
    void DestroyImmediate(GameObject& object);

    /// Second phase of building: validation, Awake and OnEnable for all. Called once.
    void Activate();
    bool IsActivated() const { return activated; }

    TaskScheduler& Tasks() { return tasks; }
    PhysicsWorld& Physics() { return *physics; }

    template <class T> T* FindObjectOfType() const {
        for (const auto& object : objects)
            if (object->IsAlive() && object->ActiveInHierarchy())
                if (auto* match = object->GetComponent<T>())
                    return match;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> result;
        for (const auto& object : objects)
            if (object->IsAlive() && object->ActiveInHierarchy())
                for (auto* match : object->GetComponents<T>())
                    result.push_back(match);
        return result;
    }
    GameObject* Find(std::string_view objectName) const;

    /// Calls fn on every component that is awake, enabled and on an active object, in creation order.
    void ForEachActiveComponent(const std::function<void(Component&)>& fn);

    // Frame phases, run by the application's frame loop in this order (SceneFrame.cpp).
    /// Start for every component woken or enabled since the last call, in the scene's order.
    void RunStarts();
    /// Update for every started, enabled component on an active object whose class has one.
    void RunUpdates();
    void ResumeTasksAfterUpdate();
    void ResumeTasksAtEndOfFrame();
    /// Ends what Destroy queued this frame and releases the memory of everything that ended.
    void FlushDestroyed();
    void BroadcastFocus(bool hasFocus);
    void BroadcastPause(bool paused);

    // Used by GameObject and Component.
    void OnComponentAdded(Component& component);
    /// A component became enabled before its first Start: the next RunStarts starts it.
    void QueueStart(Component& component);
    void OnActivationChanged(GameObject& object);
    /// A started component whose class has an Update joins (or leaves) the frame's Updates in its place in
    /// the order; see Component::SetUpdating for when that takes effect during the walk.
    void AddUpdater(Component& component);
    void RemoveUpdater(Component& component);

private:
    void Wake(GameObject& object);
    void WakeComponent(Component& component);
    void Disable(Component& component);
    void EndObject(GameObject& object);
    void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const;
    /// Whether a comes before b in the frame's walking order: objects by creation, then components by order.
    static bool Before(const Component* a, const Component* b);
    void ApplyActivation(GameObject& object, bool parentActive);

    std::string name;
    int buildIndex;
    bool activated = false;
    bool tearingDown = false;
    bool objectsEnded = false; // something ended this frame: FlushDestroyed releases it
    TaskScheduler tasks;
    std::unique_ptr<PhysicsWorld> physics;
    std::vector<GameObject*> pendingDestroy;
    // The started components whose class has an Update and that are updating, in the frame's order
    // (object creation, then component order); entries of destroyed objects leave it when their memory is
    // released. It keeps room for all the started ones with an Update (`updatable` of them), so that one
    // coming back never grows it in a frame.
    std::vector<Component*> updaters;
    std::size_t updatable = 0;
    bool listChanged = false; // an entry joined or left since the walk's last Update began
    // Enabled components still waiting for their Start; a component enabled during this frame's Starts
    // waits for the next frame.
    std::vector<Component*> startQueue, startingNow;
    std::vector<GameObject*> subtreeScratch;
};

/// Instantiate into the current scene (see Scene::Instantiate).
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <class T>
T& Instantiate(const T& originalComponent, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
    return Scene::Current()->Instantiate(originalComponent, position, rotation, parent);
}
/// Destroy at the end of the frame (the object's own scene).
void Destroy(GameObject& object);
void DestroyImmediate(GameObject& object);

} // namespace Engine
