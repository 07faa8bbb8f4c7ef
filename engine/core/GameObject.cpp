/*
 * Attaches components to an object and keeps its cached active state in step with its ancestors.
 * When the object's store is a live scene, additions and activation changes go to that scene;
 * otherwise the cached flags are recomputed here down the subtree and no component is called.
 * Cloning takes its own path and never informs a scene.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Scene.h"

namespace Engine {

GameObject::GameObject(ObjectStore& s, std::string objectName)
    : Object(std::move(objectName)), store(&s), transform(*this) {}

GameObject::~GameObject() = default;

Scene* GameObject::GetScene() const {
    return store->AsScene();
}

int GameObject::IndexOf(const Component& component) const {
    for (std::size_t i = 0; i < components.size(); ++i)
        if (components[i].get() == &component)
            return static_cast<int>(i);
    return -1;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The owner is set before the scene hears of the component, and the reference is taken before
    // the move empties the pointer.
    component->gameObject = this;
    Component& added = *component;
    components.push_back(std::move(component));
    if (Scene* scene = GetScene())
        scene->OnComponentAdded(added);
}

void GameObject::CopySettingsFrom(const GameObject& source, CloneKey) {
    tag = source.tag;
    if (layer != source.layer)
        ++layerChanges;
    layer = source.layer;
    activeSelf = source.activeSelf;
}

void GameObject::AppendCopiedComponent(std::unique_ptr<Component> component, CloneKey) {
    component->gameObject = this;
    // Whatever state the component arrives with, it joins as one that has run no life cycle step.
    component->awoken = component->started = component->enableCalled = component->destroyed = false;
    components.push_back(std::move(component));
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value)
        return;
    activeSelf = value;
    if (Scene* scene = GetScene())
        scene->OnActivationChanged(*this);
    else
        RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform.Parent();
    // Reads the parent's cached flag, so a parent must be refreshed before its children, as this
    // recursion does.
    activeInHierarchy = activeSelf && (!parent || parent->GetGameObject().activeInHierarchy);
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
        transform.GetChild(i).GetGameObject().RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    if (Scene* scene = GetScene())
        scene->OnActivationChanged(*this);
    else
        RefreshActiveInHierarchy();
}

} // namespace Engine
