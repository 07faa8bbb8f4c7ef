/*
 * Hands out handler identities from 1, leaving 0 for empty handlers.
 */
#include "engine/core/Event.h"

namespace Engine::Detail {

std::uint64_t NextHandlerId() {
    static std::uint64_t next = 1;
    return next++;
}

} // namespace Engine::Detail
