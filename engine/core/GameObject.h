#pragma once
// GameObject: a node of the scene graph. It has a name, tag, layer, active flag, a Transform and components.
// Objects are owned by an ObjectStore: the live Scene, or a Template kept outside the scene. Create them
// through the store (Scene::CreateGameObject, Template::CreateChild, Instantiate), never with new.

#include "engine/core/CloneKey.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class ObjectStore;
class Scene;

class GameObject final : public Object {
public:
    GameObject(ObjectStore& store, std::string name);
    ~GameObject() override;

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    /// The live scene this object belongs to, or nullptr for a template object.
    Scene* GetScene() const;
    ObjectStore& Store() const { return *store; }

    /// Adds a component. On an object active in a live scene, Awake and OnEnable run before this returns.
    template <class T, class... A> T& AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }
    /// First component of type T (or implementing interface T), or nullptr.
    template <class T> T* GetComponent() const {
        for (const auto& component : components)
            if (auto* match = ComponentCast<T>(component.get()))
                return match;
        return nullptr;
    }
    /// Every component of type T (or implementing T), in the order they were added.
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& component : components)
            if (auto* match = ComponentCast<T>(component.get()))
                result.push_back(match);
        return result;
    }
    /// Like GetComponent, searching this object and then its ancestors.
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &transform; t; t = t->Parent())
            if (auto* match = t->GetGameObject().GetComponent<T>())
                return match;
        return nullptr;
    }
    /// Like GetComponent, searching this object and then its descendants depth first.
    template <class T> T* GetComponentInChildren() const {
        if (auto* match = GetComponent<T>())
            return match;
        for (std::size_t i = 0; i < transform.ChildCount(); ++i)
            if (auto* match = transform.GetChild(i).GetGameObject().GetComponentInChildren<T>())
                return match;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    /// Index of a component in this object's list, or -1.
    int IndexOf(const Component& component) const;

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    /// Switching inactive calls OnDisable on the subtree's components and ends their frame tasks;
    /// switching active wakes them (Awake the first time) and calls OnEnable.
    void SetActive(bool value);

    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    int Layer() const { return layer; }
    void SetLayer(int value) {
        if (value != layer)
            ++layerChanges;
        layer = value;
    }
    /// Counts the changes of any object's layer in the process, so that a physics step looks for objects
    /// that changed layer only after one did.
    static std::uint32_t LayerChanges() { return layerChanges; }

    /// True between Destroy and the end of the frame.
    bool IsDestroyPending() const { return destroyPending; }

    // For ObjectCloner: a copy takes the source's tag, layer and active flag, and its copied components
    // join it having run no life cycle step (no scene is told).
    void CopySettingsFrom(const GameObject& source, CloneKey);
    void AppendCopiedComponent(std::unique_ptr<Component> component, CloneKey);

private:
    friend class Transform;
    friend class Scene;
    friend class ObjectStore;
    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActiveInHierarchy();

    ObjectStore* store;
    Transform transform;
    std::vector<std::unique_ptr<Component>> components;
    std::string tag = "Untagged";
    int layer = 0;
    static inline std::uint32_t layerChanges = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyPending = false;
};

} // namespace Engine
