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
            if (component->UpdatesEveryFrame()) {
                component->updates = true;
                if (++updatable > updaters.capacity())
                    updaters.reserve(2 * updatable);
                if (component->updating)
                    AddUpdater(*component);
            }
            component->Start();
        }
    }
    startingNow.clear();
}

void Scene::AddUpdater(Component& component) {
    if (component.listed)
        return;
    component.listed = true;
    updaters.insert(std::upper_bound(updaters.begin(), updaters.end(), &component, Before), &component);
    listChanged = true;
}

void Scene::RemoveUpdater(Component& component) {
    if (!component.listed)
        return;
    component.listed = false;
    auto at = std::lower_bound(updaters.begin(), updaters.end(), &component, Before);
    if (at == updaters.end() || *at != &component)
        at = std::find(updaters.begin(), updaters.end(), &component);
    if (at != updaters.end())
        updaters.erase(at);
    listChanged = true;
}

void Scene::RunUpdates() {
    // Components join the list when they start or turn updating back on, and leave when they turn it off
    // or when their memory is released at the end of the frame (so a destroyed one is still readable
    // here). After an Update that changed the list, the walk goes on with the first entry after the one
    // that ran, in the order: one that joined after it runs in this walk, one before it in the next.
    Component* const* entries = updaters.data();
    std::size_t count = updaters.size();
    for (std::size_t i = 0; i < count;) {
        Component* component = entries[i];
        const GameObject& object = *component->gameObject;
        listChanged = false;
        if (object.IsAlive() && object.ActiveInHierarchy() && component->enableCalled &&
            !component->destroyed)
            component->Update();
        if (!listChanged) {
            ++i;
            continue;
        }
        entries = updaters.data();
        count = updaters.size();
        i = static_cast<std::size_t>(std::upper_bound(updaters.begin(), updaters.end(), component, Before) -
                                     updaters.begin());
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
