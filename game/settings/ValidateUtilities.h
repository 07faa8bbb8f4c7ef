#pragma once
// ValidateUtilities: the checks that configuration validation uses throughout the game. A failed check
// writes one error line to the log and returns false; nothing is thrown and the caller carries on.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace MainGame::Settings {

/// A component type as a value: its name (for messages) and a test for it on a scene object.
struct ComponentType {
    std::string name;
    std::function<bool(const Engine::GameObject&)> isOn;

    /// The type T (a component class or an interface), named by its class name without namespaces.
    template <class T> static ComponentType Of() {
        return {ShortName(typeid(T).name()),
                [](const Engine::GameObject& go) { return go.GetComponent<T>() != nullptr; }};
    }
    template <class T> static ComponentType Of(std::string displayName) {
        return {std::move(displayName),
                [](const Engine::GameObject& go) { return go.GetComponent<T>() != nullptr; }};
    }
    /// The readable class name of a mangled type name, without its namespaces.
    static std::string ShortName(const char* mangled);
};

class ValidateUtilities {
public:
    /// Evaluates predicate(obj); when false, logs `errorMessage` as an error. Returns the predicate's result.
    template <class T, class Predicate>
    static bool ValidateCondition(const T& obj, Predicate&& predicate, std::string_view errorMessage) {
        const bool holds = std::invoke(std::forward<Predicate>(predicate), obj);
        if (!holds)
            Engine::Log::Error(errorMessage);
        return holds;
    }

    /// False without a message when `go` is absent; true when it carries a component of `componentType`;
    /// otherwise logs "Please add <type> to <object>…" and returns false.
    static bool ValidateExistComponent(const Engine::GameObject* go, const ComponentType& componentType);

    /// ValidateExistComponent for every type, in order, ignoring the results.
    static void ValidateExistComponents(const Engine::GameObject* go,
                                        std::span<const ComponentType> components);
};

} // namespace MainGame::Settings
