/*
 * Carries a component's switches and tasks over to its scene. The setters record the flag first
 * and touch the scene or run callbacks only when the component has got far enough in its life
 * cycle. Task calls go to the scene's scheduler with this component as owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Engine {

// A copy belongs to no object until Instantiate attaches it, and has run no life cycle.
Component::Component(const Component& other)
    : Object(other), enabled(other.enabled), updating(other.updating) {}

Component::~Component() = default;

// Needs an attached component: gameObject is not checked here, unlike in the methods below.
Transform& Component::GetTransform() const {
    return gameObject->GetTransform();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && gameObject && gameObject->ActiveInHierarchy() && IsAlive();
}

void Component::SetEnabled(bool value) {
    if (enabled == value)
        return;
    enabled = value;
    Scene* scene = gameObject ? gameObject->GetScene() : nullptr;
    // Until the object is live and Awake has been reached, only the flag changes and no callback
    // runs.
    if (!scene || !scene->IsActivated() || !gameObject->ActiveInHierarchy() || !awoken)
        return;
    if (value && !enableCalled) {
        // Set before OnEnable runs, so a handler that disables the component again still gets its
        // matching OnDisable.
        enableCalled = true;
        if (!started)
            scene->QueueStart(*this);
        OnEnable();
    } else if (!value && enableCalled) {
        enableCalled = false;
        OnDisable();
        enabledSubscriptions.Clear();
    }
}

void Component::SetUpdating(bool value) {
    if (updating == value)
        return;
    updating = value;
    // Before its Start the component is in no list: Start puts it in if it is updating then.
    Scene* scene = gameObject ? gameObject->GetScene() : nullptr;
    if (!scene || !updates)
        return;
    if (value)
        scene->AddUpdater(*this);
    else
        scene->RemoveUpdater(*this);
}

// The component's own enabled flag is not tested, so a disabled one on an active object can still
// start tasks.
TaskHandle Component::StartTask(Task task) {
    Scene* scene = gameObject ? gameObject->GetScene() : nullptr;
    if (!scene || !gameObject->ActiveInHierarchy() || !IsAlive()) {
        Log::Error("Frame task couldn't be started because the game object '" +
                   (gameObject ? gameObject->Name() : std::string("?")) + "' is not active.");
        return {};
    }
    return scene->Tasks().Start(std::move(task), this);
}

void Component::StopTask(const TaskHandle& handle) {
    if (Scene* scene = gameObject ? gameObject->GetScene() : nullptr)
        scene->Tasks().Stop(handle);
}

void Component::StopAllTasks() {
    if (Scene* scene = gameObject ? gameObject->GetScene() : nullptr)
        scene->Tasks().StopOwnedBy(this);
}

} // namespace Engine
