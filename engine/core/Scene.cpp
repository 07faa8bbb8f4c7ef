#include "engine/core/Scene.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <unordered_map>

namespace Engine {

namespace {
Scene* currentScene = nullptr;

class InstantiateContext final : public Detail::CloneContext {
public:
    InstantiateContext() : previous(Current()) { SetCurrent(this); }
    ~InstantiateContext() { SetCurrent(previous); }
    void Map(const Object* from, Object* to) { mapping[from] = to; }
    void Retarget() {
        for (RefBase* ref : copiedRefs) {
            Object* target = ref->TargetObject();
            if (!target)
                continue;
            auto found = mapping.find(target);
            if (found != mapping.end())
                ref->Retarget(found->second);
        }
    }

private:
    CloneContext* previous;
    std::unordered_map<const Object*, Object*> mapping;
};
} // namespace

namespace Detail {
namespace {
CloneContext* activeCloneContext = nullptr;
}
CloneContext* CloneContext::Current() {
    return activeCloneContext;
}
void CloneContext::SetCurrent(CloneContext* context) {
    activeCloneContext = context;
}
} // namespace Detail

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
    out.push_back(&root);
    Transform& t = root.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i)
        CollectSubtree(t.GetChild(i).GetGameObject(), out);
}

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
    const Transform& t = original.GetTransform();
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
    std::vector<GameObject*> sources;
    CollectSubtree(const_cast<GameObject&>(original), sources);

    InstantiateContext context;
    std::vector<GameObject*> copies;
    copies.reserve(sources.size());
    for (GameObject* source : sources) {
        auto copy = std::make_unique<GameObject>(*this, source == &original ? source->Name() + "(Clone)"
                                                                            : source->Name());
        GameObject& made = Adopt(std::move(copy));
        made.tag = source->tag;
        made.layer = source->layer;
        made.activeSelf = source->activeSelf;
        Transform& st = source->GetTransform();
        Transform& mt = made.GetTransform();
        mt.localPosition = st.localPosition;
        mt.localRotation = st.localRotation;
        mt.localScale = st.localScale;
        context.Map(source, &made);
        context.Map(&st, &mt);
        copies.push_back(&made);
    }
    // Link the copied hierarchy (the root is placed below).
    for (std::size_t i = 1; i < sources.size(); ++i) {
        auto* sourceParent = &sources[i]->GetTransform().Parent()->GetGameObject();
        const auto at = std::find(sources.begin(), sources.end(), sourceParent) - sources.begin();
        Transform& child = copies[i]->GetTransform();
        child.parent = &copies[static_cast<std::size_t>(at)]->GetTransform();
        child.parent->children.push_back(&child);
    }
    for (std::size_t i = 0; i < sources.size(); ++i)
        for (const auto& component : sources[i]->Components()) {
            auto copy = component->Clone();
            context.Map(component.get(), copy.get());
            copy->gameObject = copies[i];
            copy->awoken = copy->started = copy->enableCalled = copy->destroyed = false;
            copies[i]->components.push_back(std::move(copy));
        }
    context.Retarget();

    GameObject& root = *copies.front();
    Transform& rt = root.GetTransform();
    if (parent) {
        rt.parent = parent;
        parent->children.push_back(&rt);
    }
    rt.SetPosition(position);
    rt.SetRotation(rotation);
    root.RefreshActiveInHierarchy();
    if (activated && root.ActiveInHierarchy())
        for (GameObject* copy : copies)
            Wake(*copy);
    return root;
}

void Scene::Activate() {
    if (activated)
        return;
    activated = true;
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
        if (!object.IsAlive() || !object.ActiveInHierarchy())
            return;
        WakeComponent(*object.components[c]);
    }
}

void Scene::WakeComponent(Component& component) {
    if (component.destroyed)
        return;
    if (!component.awoken) {
        component.awoken = true;
        component.Awake();
    }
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
    }
}

void Scene::OnActivationChanged(GameObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    ApplyActivation(object, !parent || parent->GetGameObject().ActiveInHierarchy());
}

void Scene::ApplyActivation(GameObject& object, bool parentActive) {
    const bool was = object.activeInHierarchy;
    const bool now = object.activeSelf && parentActive;
    object.activeInHierarchy = now;
    if (activated && object.IsAlive() && was != now) {
        if (now) {
            Wake(object);
        } else {
            for (std::size_t c = 0; c < object.components.size(); ++c) {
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
    object.destroyPending = true;
    pendingDestroy.push_back(&object);
}

void Scene::DestroyImmediate(GameObject& object) {
    if (!object.IsAlive())
        return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    if (Transform* parent = object.GetTransform().Parent()) {
        std::erase(parent->children, &object.GetTransform());
        object.GetTransform().parent = nullptr;
        object.GetTransform().Touch();
    }
    for (GameObject* part : subtree)
        EndObject(*part);
}

void Scene::EndObject(GameObject& object) {
    if (!object.IsAlive())
        return;
    for (auto& component : object.components) {
        tasks.StopOwnedBy(component.get());
        if (!tearingDown || component->enableCalled)
            Disable(*component);
    }
    for (auto& component : object.components) {
        if (component->awoken && !component->destroyed) {
            component->destroyed = true;
            component->OnDestroy();
        }
        component->destroyed = true;
        tasks.StopOwnedBy(component.get()); // OnDestroy may have started one
    }
    MarkDestroyed(object);
    objectsEnded = true;
}

void Scene::FlushDestroyed() {
    // Destroying may queue more (OnDestroy destroys something): loop until settled.
    while (!pendingDestroy.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(pendingDestroy);
        for (GameObject* object : batch)
            if (object->IsAlive())
                DestroyImmediate(*object);
    }
    // Release the memory of everything that ended this frame.
    if (objectsEnded) {
        objectsEnded = false;
        for (auto& object : objects)
            if (!object->IsAlive()) {
                // Unlink from live parents and children so no transform points at freed memory.
                Transform& t = object->GetTransform();
                if (t.parent)
                    std::erase(t.parent->children, &t);
                t.parent = nullptr;
                for (Transform* child : t.children) {
                    child->parent = nullptr;
                    child->Touch();
                }
                t.children.clear();
            }
        const auto ended = [](const Component* c) { return !c->gameObject->IsAlive(); };
        std::erase_if(updaters, ended);
        std::erase_if(startQueue, ended);
        std::erase_if(objects, [](const auto& o) { return !o->IsAlive(); });
    }
}

GameObject* Scene::Find(std::string_view objectName) const {
    for (const auto& object : objects)
        if (object->IsAlive() && object->ActiveInHierarchy() && object->Name() == objectName)
            return object.get();
    return nullptr;
}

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

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Scene::Current()->Instantiate(original, position, rotation, parent);
}

void Destroy(GameObject& object) {
    if (Scene* scene = object.GetScene())
        scene->Destroy(object);
}

void DestroyImmediate(GameObject& object) {
    if (Scene* scene = object.GetScene())
        scene->DestroyImmediate(object);
}

} // namespace Engine
