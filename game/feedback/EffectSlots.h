#pragma once
// EffectSlots: the small helpers the pooled effects share. A slot is free while its `age` is below 0; when
// none is free the oldest is taken again, so a burst of events never grows a pool. Step moves a pool on by
// one frame: it ages the busy slots, hands each its progress and frees the ones that are done, so an effect
// writes only how a slot looks at a given progress and what ending it undoes.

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

/// Moves every busy slot of `slots` on by one frame of `dt` seconds and returns how many are still busy.
/// A busy slot's age grows by `dt`; its progress is (age - delay) / `duration`, where a slot type with a
/// `delay` member waits that long first (progress below 0 meanwhile). At a progress of 1 or more the slot is
/// freed (age -1) and `expire(index, slot)` runs; otherwise `animate(index, slot, progress)` shows it and
/// returns whether it goes on; false frees it the same way (expire runs). Free slots are left alone. Both
/// callbacks run inside Step, in slot order, and must not change the pool's size; Step allocates nothing.
template <class Slot, class Animate, class Expire>
int Step(std::vector<Slot>& slots, float dt, float duration, Animate&& animate, Expire&& expire) {
    int busy = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        if (slot.age < 0.0f)
            continue;
        slot.age += dt;
        float progress = 0.0f;
        if constexpr (requires { slot.delay; })
            progress = (slot.age - slot.delay) / duration;
        else
            progress = slot.age / duration;
        if (progress < 1.0f && animate(i, slot, progress)) {
            ++busy;
            continue;
        }
        slot.age = -1.0f;
        expire(i, slot);
    }
    return busy;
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
