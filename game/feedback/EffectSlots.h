#pragma once
// EffectSlots: the small helpers the pooled effects share. A slot is free while its `age` is below 0; when
// none is free the oldest is taken again, so a burst of events never grows a pool.

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <charconv>
#include <cstddef>
#include <string>
#include <vector>

namespace MainGame::Feedback::EffectSlots {

/// The first free slot, or the oldest one. `slots` must not be empty.
template <class Slot> std::size_t Take(const std::vector<Slot>& slots) {
    ENGINE_ASSERT(!slots.empty(), "a pool has at least one slot");
    std::size_t oldest = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].age < 0.0f)
            return i;
        if (slots[i].age > slots[oldest].age)
            oldest = i;
    }
    return oldest;
}

/// Shows or hides a component's object, touching it only on a change.
inline void SetShown(Engine::Component* component, bool shown) {
    if (component && component->GetGameObject().ActiveSelf() != shown)
        component->GetGameObject().SetActive(shown);
}

/// "+N" (or the number alone): a few digits fit in the string's own storage, so no heap is used.
inline std::string Number(int value, bool plus = false) {
    char digits[16] = {'+'};
    char* start = plus ? digits + 1 : digits;
    const auto end = std::to_chars(start, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

} // namespace MainGame::Feedback::EffectSlots
