#pragma once
// ComponentCast<T>(component): dynamic_cast<T*>(component), remembering which classes of component are no T.
// Looking through an object's components for one type or interface (GetComponent, the contact rules for
// every new contact) meets mostly components of other classes, and a dynamic_cast that fails walks the
// class's whole hierarchy, comparing type names; a class already seen to fail is now answered by one
// comparison of its type_info's address. A cast that succeeds is still a dynamic_cast. The answer for a
// class never changes, so this gives exactly what dynamic_cast gives. Each thread keeps its own list, of at
// most MissesKept classes per T; classes past that are cast every time. Nothing is allocated.

#include <array>
#include <cstddef>
#include <typeinfo>

namespace Engine {

namespace Detail {

inline constexpr std::size_t MissesKept = 16;

template <class T> struct CastMisses {
    std::array<const std::type_info*, MissesKept> types{};
    std::size_t count = 0;
};

template <class T> inline thread_local CastMisses<T> castMisses;

} // namespace Detail

template <class T, class From> T* ComponentCast(From* component) {
    if (!component)
        return nullptr;
    const std::type_info* type = &typeid(*component);
    Detail::CastMisses<T>& misses = Detail::castMisses<T>;
    for (std::size_t i = 0; i < misses.count; ++i)
        if (misses.types[i] == type)
            return nullptr;
    T* match = dynamic_cast<T*>(component);
    if (!match && misses.count < misses.types.size())
        misses.types[misses.count++] = type;
    return match;
}

} // namespace Engine
