/*
 * Checks game objects for required components and makes the readable type names used in the
 * messages. The list check runs the single check on each type, so one missing component does not
 * hide the next.
 */
#include "game/settings/ValidateUtilities.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace MainGame::Settings {

std::string ComponentType::ShortName(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string full = status == 0 && demangled ? demangled.get() : mangled;
    // Drop the namespaces of the outermost name (keep template arguments whole).
    std::size_t depth = 0;
    // For "MainGame::Shop::List<Engine::Ref>" `start` moves to 10, then 16; the "::" inside the
    // brackets is at depth 1 and is skipped, leaving "List<Engine::Ref>".
    std::size_t start = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] == '<')
            ++depth;
        else if (full[i] == '>' && depth > 0)
            --depth;
        else if (depth == 0 && full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':')
            start = i + 2;
    }
    return full.substr(start);
}

bool ValidateUtilities::ValidateExistComponent(const Engine::GameObject* go,
                                               const ComponentType& componentType) {
    if (!go)
        return false;
    if (componentType.isOn && componentType.isOn(*go))
        return true;
    Engine::Log::Error("Please add " + componentType.name + " component to the game object '" + go->Name() +
                       "'.");
    return false;
}

void ValidateUtilities::ValidateExistComponents(const Engine::GameObject* go,
                                                std::span<const ComponentType> components) {
    for (const auto& type : components)
        ValidateExistComponent(go, type);
}

} // namespace MainGame::Settings
