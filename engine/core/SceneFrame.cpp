// The frame phases of a scene, in the order the application's frame loop runs them: the Starts due, the
// Updates, the frame tasks after Update and at the end of the frame; and the broadcasts of focus and pause.
// The last phase, releasing what ended (FlushDestroyed), belongs to the life cycle in Scene.cpp.

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {

void Scene::ForEachActiveComponent(const std::function<void(Component&)>& fn) {
    const std::size_t count = objects.size();
    for (std::size_t i = 0; i < count && i < objects.size(); ++i) {
        GameObject& object = *objects[i];
        if (!object.IsAlive() || !object.ActiveInHierarchy())
            continue;
        for (std::size_t c = 0; c < object.components.size(); ++c) {
            Component& component = *object.components[c];
            if (component.awoken && component.enableCalled && !component.destroyed)
                fn(component);
            if (!object.IsAlive() || !object.ActiveInHierarchy())
                break;
        }
    }
}

void Scene::QueueStart(Component& component) {
    if (!component.startQueued) {
        component.startQueued = true;
        startQueue.push_back(&component);
    }
}

bool Scene::Before(const Component* a, const Component* b) {
    // Instance ids grow with creation: objects are stored in creation order and a component's id is
    // higher than those added to its object before it, so this is the order of a walk through the scene.
    const int objectA = a->gameObject->GetInstanceID(), objectB = b->gameObject->GetInstanceID();
    return objectA != objectB ? objectA < objectB : a->GetInstanceID() < b->GetInstanceID();
}

void Scene::RunStarts() {
    // Most frames start nothing; the queue holds only what woke or was enabled since the last frame.
    if (startQueue.empty())
        return;
    startingNow.swap(startQueue);
    std::sort(startingNow.begin(), startingNow.end(), Before);
    for (Component* component : startingNow) {
        component->startQueued = false;
        const GameObject& object = *component->gameObject;
        if (object.IsAlive() && object.ActiveInHierarchy() && component->awoken && component->enableCalled &&
            !component->started && !component->destroyed) {
            component->started = true;
            if (component->UpdatesEveryFrame())
                AddUpdater(*component);
            component->Start();
        }
    }
    startingNow.clear();
}

void Scene::AddUpdater(Component& component) {
    updaters.insert(std::upper_bound(updaters.begin(), updaters.end(), &component, Before), &component);
}

void Scene::RunUpdates() {
    // Nothing joins or leaves the list during the walk: components join when they start and leave when
    // their memory is released at the end of the frame, so a destroyed one is still readable here.
    for (Component* component : updaters) {
        const GameObject& object = *component->gameObject;
        if (object.IsAlive() && object.ActiveInHierarchy() && component->enableCalled &&
            !component->destroyed)
            component->Update();
    }
}

void Scene::ResumeTasksAfterUpdate() {
    tasks.ResumeAfterUpdate(Time::FrameCount(), Time::GameTime());
}
void Scene::ResumeTasksAtEndOfFrame() {
    tasks.ResumeEndOfFrame(Time::FrameCount());
}

void Scene::BroadcastFocus(bool hasFocus) {
    ForEachActiveComponent([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}
void Scene::BroadcastPause(bool paused) {
    ForEachActiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

} // namespace Engine
