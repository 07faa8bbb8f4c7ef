/*
 * Keeps one process-wide table of layer names, indexed by layer number, and answers lookups and
 * mask building from it by linear search. Unnamed layers hold an empty string, which is why the
 * empty name is refused before searching.
 */
#include "engine/core/LayerMask.h"

#include <array>

namespace Engine {

namespace {
std::array<std::string, LayerMask::LayerCount> BuiltInNames() {
    std::array<std::string, LayerMask::LayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, LayerMask::LayerCount>& Names() {
    static std::array<std::string, LayerMask::LayerCount> names = BuiltInNames();
    return names;
}
} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty())
        return -1;
    const auto& names = Names();
    for (int layer = 0; layer < LayerCount; ++layer)
        if (names[static_cast<std::size_t>(layer)] == name)
            return layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LayerCount)
        return {};
    return Names()[static_cast<std::size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= LayerCount)
        return;
    auto& names = Names();
    // Every holder of the name is cleared first, this layer included, and the by-value copy then
    // fills the slot. An empty name skips this, since many layers may be unnamed.
    if (!name.empty())
        for (auto& other : names)
            if (other == name)
                other.clear();
    names[static_cast<std::size_t>(layer)] = std::move(name);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Built unsigned so that layer 31 can be shifted in; "Default" and "UI" under the built-in
    // names give 1 | 32 = 33.
    unsigned mask = 0;
    for (std::string_view name : names)
        if (const int layer = NameToLayer(name); layer >= 0)
            mask |= 1u << static_cast<unsigned>(layer);
    return static_cast<int>(mask);
}

void LayerMask::ResetNames() {
    Names() = BuiltInNames();
}

} // namespace Engine
