#pragma once
// Component: the base of every behaviour attached to a GameObject.
//
// Life cycle, called by the engine on the main thread (never overlapping):
//   Awake        once, when the object is first active in a live scene (at scene activation or Instantiate)
//   OnEnable     after Awake, and each time the object becomes active again / the component is enabled
//   Start        once, before the component's first Update (at the start of the next frame)
//   Update       every frame while active and enabled (only classes that override it are called: the
//                frame loop keeps a list of them, so the many components without one cost nothing a frame;
//                one with nothing to do for a while leaves the list with SetUpdating(false))
//   OnDisable    when the object becomes inactive, the component is disabled, or before OnDestroy
//   OnDestroy    once, when the object is really destroyed (end of the frame for Destroy)
//   OnValidate   whenever the component's configuration is loaded (after the builder set its fields)
// Physics and application notifications: OnCollisionEnter, OnTriggerEnter (after a physics step),
// OnApplicationFocus, OnApplicationPause.
//
// A component is copied when its object is instantiated from a template; derive with
// ENGINE_COMPONENT(Type) in the class body so the copy has the right type. Refs inside the copy that point
// into the template are re-pointed to the clone; Events, TaskHandles and subscriptions start empty.
//
// Subscriptions: Subscribe(event, handler) holds a subscription that ends right after OnDestroy (or when the
// component goes, if it never ran); SubscribeWhileEnabled, called from OnEnable, one that ends right after
// the next OnDisable. Either ends earlier, doing nothing, when the event goes first. No component writes
// its own Remove.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;

    bool Enabled() const { return enabled; }
    /// Disabling calls OnDisable and stops Update; enabling calls OnEnable. Tasks keep running.
    void SetEnabled(bool value);
    /// Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// Whether Update is called (while the component is enabled on an active object). A component whose
    /// Update has nothing to do for a while turns this off, so the frame loop does not call it, and on again
    /// as soon as it is given work; on at first, and a copy has the original's. Off: Update is not called
    /// from now on, this frame's walk included. On: Update runs from the next walk of the frame's Updates in
    /// its usual place; called during the walk by a component before it in the order, in this same walk,
    /// as if it had never been off (so a component that turns itself on only when its idle Update would do
    /// nothing behaves exactly as one that is always on). Does nothing for a class without an Update.
    void SetUpdating(bool value);
    bool Updating() const { return updating; }

    /// Starts a frame task owned by this component: its first step runs at once. An object that is not
    /// active cannot run tasks: the call logs an error and returns an empty handle.
    TaskHandle StartTask(Task task);
    void StopTask(const TaskHandle& handle);
    void StopAllTasks();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnValidate() {}
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }

    /// Adds `handler` to `event` until this component's OnDestroy has run. Adding a handler that is already
    /// in the event does nothing (and ends nothing later).
    template <class... A>
    void Subscribe(Event<A...>& event, const typename Event<A...>::HandlerType& handler) {
        lifeSubscriptions += event.Connect(handler);
    }
    /// Adds `handler` to `event` until this component's next OnDisable has run (call it from OnEnable).
    template <class... A>
    void SubscribeWhileEnabled(Event<A...>& event, const typename Event<A...>::HandlerType& handler) {
        enabledSubscriptions += event.Connect(handler);
    }

    virtual std::unique_ptr<Component> Clone() const = 0;
    /// Whether the concrete class overrides Update; written by ENGINE_COMPONENT.
    virtual bool UpdatesEveryFrame() const = 0;
    /// The concrete class's name as written in ENGINE_COMPONENT (for log lines).
    virtual const char* TypeName() const = 0;

private:
    friend class GameObject;
    friend class Scene;
    friend class TaskScheduler;
    // The frame tasks this component owns that have not ended or been stopped, so that ending a component
    // without tasks (most of them) does not look through every task of the scene. A copy owns none.
    struct TaskCount {
        std::uint32_t value = 0;
        TaskCount() = default;
        TaskCount(const TaskCount&) {}
        TaskCount& operator=(const TaskCount&) { return *this; }
    };
    TaskCount ownedTasks;
    GameObject* gameObject = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false; // OnEnable ran without a matching OnDisable
    bool startQueued = false;  // waits in the scene's list for its Start
    bool destroyed = false;
    bool updating = true;
    bool updates = false; // started, and its class has an Update
    bool listed = false;  // in the scene's list of Updates to call
    Connections lifeSubscriptions;
    Connections enabledSubscriptions;
};

} // namespace Engine

/// Put in the body of every concrete component class: makes template instantiation copy the right type,
/// and tells the frame loop whether the class (or a base between it and Component) overrides Update.
#define ENGINE_COMPONENT(Type)                                                                               \
public:                                                                                                      \
    std::unique_ptr<::Engine::Component> Clone() const override {                                            \
        return std::make_unique<Type>(*this);                                                                \
    }                                                                                                        \
    bool UpdatesEveryFrame() const override {                                                                \
        return !std::is_same_v<decltype(&Type::Update), void (::Engine::Component::*)()>;                    \
    }                                                                                                        \
    const char* TypeName() const override {                                                                  \
        return #Type;                                                                                        \
    }                                                                                                        \
                                                                                                             \
private:

#include "engine/core/GameObject.h"

namespace Engine {
template <class T> T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return gameObject->GetComponents<T>();
}
} // namespace Engine
